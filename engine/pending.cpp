// The pending binary operator: the operator key stores the first operand and
// shows its character; the next operator key or Enter carries it out.

#include "engine/pending.h"

#include <cmath>
#include <limits>

#include "engine/calc_report.h"
#include "engine/calc_state.h"
#include "engine/entry_line.h"
#include "engine/format.h"

// clang-format off
static double add(double a, double b)        { return a + b; }
static double subtract(double a, double b)   { return a - b; }
static double divide(double a, double b)     { return a / b; }
static double multiply(double a, double b)   { return a * b; }
static double power(double a, double b)      { return std::pow(a, b); }
static double root(double a, double b)       { return std::pow(b, 1.0 / a); }
static double bit_or(double a, double b)     { return (double)(int32_part(a) | int32_part(b)); }
static double bit_and(double a, double b)    { return (double)(int32_part(a) & int32_part(b)); }
static double bit_xor(double a, double b)    { return (double)(int32_part(a) ^ int32_part(b)); }
// clang-format on

// Truncating remainder with the sign of A. A zero divisor gives not-a-number,
// as a division by zero does; INT32_MIN by -1 would trap, and its remainder is 0.
static double modulo(double a, double b)
{
    int32_t x = int32_part(a);
    int32_t y = int32_part(b);
    if (y == 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (y == -1)
        return 0.0;
    return (double)(x % y);
}

static unsigned shift_count(double b)
{
    return (uint32_t)int32_part(b) & 0xFFu;  // only the low 8 bits count
}

static double shift_left(double a, double b)
{
    unsigned s = shift_count(b);
    return s >= 32 ? 0.0 : (double)(int32_t)((uint32_t)int32_part(a) << s);
}

static double shift_right(double a, double b)
{
    int32_t x = int32_part(a);
    unsigned s = shift_count(b);
    if (s >= 32)
        return x < 0 ? -1.0 : 0.0;
    return (double)(x >> s);  // arithmetic: the sign bit is copied in
}

struct BinaryOperator {
    WCHAR op;
    double (*apply)(double a, double b);
};

// character  result from A (stored_operand) and B (current_value)
static const BinaryOperator binary_operators[] = {
    {u'+', add},    {u'-', subtract},   {u'/', divide},      {u'*', multiply},
    {u'^', power},  {u'|', bit_or},     {u'&', bit_and},     {u'x', bit_xor},
    {u'm', modulo}, {u'<', shift_left}, {u'>', shift_right}, {root_operator, root},
};
static_assert(sizeof binary_operators / sizeof *binary_operators == 12);

int evaluate_pending()
{
    calc_state.operator_pending = 0;
    for (const BinaryOperator &b : binary_operators) {
        if (b.op == calc_state.pending_operator) {
            double a = calc_state.stored_operand, operand = calc_state.current_value;
            calc_state.current_value = b.apply(a, operand);
            format_value(calc_state.current_value);
            report_binary(b.op, a, operand);
            return 1;
        }
    }
    calc_state.pending_operator = 0;
    return 0;
}

// An operator key pressed again before a second operand: its character takes
// the place of the one shown, "&" as the pair "&&".
static void replace_operator(WCHAR op)
{
    WCHAR *line = calc_state.entry_line;
    size_t n = wide_length(line);
    size_t at = n - 1;
    if (line[at] == u'&' && at > 0 && line[at - 1] == u'&')
        --at;
    size_t needed = op == u'&' ? 2 : 1;
    if (at + needed <
        (size_t)entry_line_cells) {  // a pasted 41-character line has no room for "&&"
        line[at++] = op;
        if (op == u'&')
            line[at++] = u'&';
        line[at] = 0;
    }
}

void operator_key(WCHAR op)
{
    calc_state.keypad_layer = 0;
    if (calc_state.current_value == 0 && op == root_operator)
        return;                         // no zeroth root
    calc_state.entry_state = Mantissa;  // so the character is appended, not a new line
    if (!calc_state.operator_pending) {
        calc_state.stored_operand = calc_state.current_value;
        entry_key(op);
    } else {
        size_t n = wide_length(calc_state.entry_line);
        if (n == 0)
            return;
        if (is_operator_char(calc_state.entry_line[n - 1])) {
            replace_operator(op);
        } else {
            evaluate_pending();  // chained: the operator waiting is carried out first
            calc_state.stored_operand = calc_state.current_value;
            entry_key(op);
        }
    }
    calc_state.operator_pending = 1;
    calc_state.pending_operator = op;
    calc_state.entry_state = Fresh;
}
