// The 75 keypad operations that a key map byte names: operators handed to the
// pending-operator logic, one-operand functions, memory, clear keys,
// representation and angle switches, and commands posted to the main window.

#include "engine/operations.h"

#include <cmath>

#include "engine/calc_state.h"
#include "engine/entry_line.h"
#include "engine/format.h"
#include "engine/pending.h"
#include "engine/trig.h"
#include "res/resource_ids.h"
#include "ui/program.h"

static double &A = calc_state.stored_operand;
static double &B = calc_state.current_value;
static double &memory = calc_state.memory_value;

const double one_third = 0.3333333333333333;  // the cube root is this power, not cbrt

// clang-format off
static int op_add()         { operator_key(u'+'); return 0; }
static int op_subtract()    { operator_key(u'-'); return 0; }
static int op_multiply()    { operator_key(u'*'); return 0; }
static int op_divide()      { operator_key(u'/'); return 0; }
static int op_power()       { operator_key(u'^'); return 0; }
static int op_root()        { operator_key(root_operator); return 0; }
static int op_or()          { operator_key(u'|'); return 0; }
static int op_and()         { operator_key(u'&'); return 0; }
static int op_xor()         { operator_key(u'x'); return 0; }
static int op_modulo()      { operator_key(u'm'); return 0; }
static int op_shift_left()  { operator_key(u'<'); return 0; }
static int op_shift_right() { operator_key(u'>'); return 0; }
// clang-format on

// Uses A whether or not an operator waits, and leaves it waiting: 200 + 10 % shows 20.
// clang-format off
static int op_percent()     { B = (A * B) * 0.01; return 1; }
static int op_reciprocal()  { B = 1.0 / B; return 1; }
static int op_square()      { B = B * B; return 1; }
static int op_cube()        { B = (B * B) * B; return 1; }
static int op_sqrt()        { B = std::sqrt(B); return 1; }
static int op_cube_root()   { B = std::pow(B, one_third); return 1; }
// clang-format on
// In double arithmetic: the 32-bit cut of int32_part would turn 1e10 into 1410065408.
// clang-format off
static int op_int_part()    { B = std::trunc(B); return 1; }
static int op_pow2()        { B = std::pow(2.0, B); return 1; }
static int op_pow10()       { B = std::pow(10.0, B); return 1; }
static int op_exp()         { B = std::pow(e_value, B); return 1; }
static int op_log2()        { B = std::log(B) / std::log(2.0); return 1; }
static int op_log10()       { B = std::log10(B); return 1; }
static int op_ln()          { B = std::log(B); return 1; }
static int op_abs()         { if (B < 0) B = -B; return 1; }
static int op_pi()          { B = pi_value; return 1; }
static int op_e()           { B = e_value; return 1; }
static int op_not()         { B = (double)~int32_part(B); return 1; }
// clang-format on

// While an exponent is typed the sign of the exponent is edited in the line;
// otherwise the value changes sign and typing can go on.
static int change_sign()
{
    if (calc_state.entry_state != Exponent) {
        B = -B;
        format_value(B);
        return 0;
    }
    WCHAR *line = calc_state.entry_line;
    WCHAR *e = line;
    while (*e && *e != u'e')
        ++e;
    if (!*e) {
        B = -B;
        return 0;
    }
    if (e[1] == 0) {
        entry_key(u'-');
        return 0;
    }
    if (e[1] == u'+' || e[1] == u'-') {
        e[1] = e[1] == u'+' ? u'-' : u'+';
    } else {
        size_t n = wide_length(line);
        if (n + 1 >= (size_t)entry_line_cells)
            return 0;  // no cell left for the sign
        for (size_t i = n + 1; i > (size_t)(e - line) + 1; --i)
            line[i] = line[i - 1];
        e[1] = u'-';
    }
    parse_entry_line();
    return 0;
}

// The product n (n-1) ... 2 in that order; it stops once it is infinite. The
// argument is cut toward zero in double arithmetic: cut to 32 bits first, 1e308
// would be 0 and show 1.
static int op_factorial()
{
    double t = std::trunc(B);
    if (!(t >= 0)) {  // negative: its integer part; not a number stays so
        B = t;
        return 1;
    }
    if (t > 170) {  // 171! and beyond are past the largest double
        B = INFINITY;
        return 1;
    }
    int32_t n = (int32_t)t;
    double product = 1.0;
    if (n >= 2) {
        product = (double)n;
        for (int32_t k = n - 1; k >= 2 && !std::isinf(product); --k)
            product *= (double)k;
    }
    B = product;
    return 1;
}

static int op_fixed_exponent()
{
    if (options.representation == Decimal)
        set_representation(DecimalExp);
    else if (options.representation == DecimalExp)
        set_representation(Decimal);
    format_value(B);
    return 0;
}

static int op_clear_all()
{
    wide_copy(calc_state.entry_line, entry_line_cells, u"0");
    calc_state.entry_state = Fresh;
    calc_state.operator_pending = 0;
    calc_state.pending_operator = 0;
    A = 0.0;
    B = 0.0;
    return 0;
}

static int op_clear_entry()
{
    wide_copy(calc_state.entry_line, entry_line_cells, u"0");
    B = 0.0;
    calc_state.entry_state = Fresh;
    return 0;
}

// M+ M- M* M/ MS complete a waiting operator first; the line keeps showing B.
static void begin_memory_operation()
{
    if (calc_state.operator_pending)
        evaluate_pending();
}

static int store_memory(double value)
{
    memory = value;
    calc_state.entry_state = Fresh;
    return 0;
}

// clang-format off
static int op_memory_add()      { begin_memory_operation(); return store_memory(B + memory); }
static int op_memory_subtract() { begin_memory_operation(); return store_memory(memory - B); }
static int op_memory_multiply() { begin_memory_operation(); return store_memory(B * memory); }
static int op_memory_divide()   { begin_memory_operation(); return store_memory(memory / B); }
static int op_memory_store()    { begin_memory_operation(); return store_memory(B); }
static int op_memory_clear()    { return store_memory(0.0); }
static int op_memory_recall()   { B = memory; return 1; }
// clang-format on

// clang-format off
static int op_decimal()     { set_representation(Decimal); return 1; }
static int op_hex()         { set_representation(Hex); return 1; }
static int op_binary()      { set_representation(Binary); return 1; }
// clang-format on

void post_main_command(UINT id)
{
    if (main_window)
        PostMessageW(main_window, WM_COMMAND, (WPARAM)id, 0);
}

// Menu commands: currency pairs 1-6 and the pair dialog, constant slots 1-6,
// the constant chooser, the constant file dialog, and the file dialog then the chooser.
// clang-format off
static int op_currency_1()       { post_main_command(IDM_CURRENCY_1); return 0; }
static int op_currency_2()       { post_main_command(IDM_CURRENCY_1 + 1); return 0; }
static int op_currency_3()       { post_main_command(IDM_CURRENCY_1 + 2); return 0; }
static int op_currency_4()       { post_main_command(IDM_CURRENCY_1 + 3); return 0; }
static int op_currency_5()       { post_main_command(IDM_CURRENCY_1 + 4); return 0; }
static int op_currency_6()       { post_main_command(IDM_CURRENCY_1 + 5); return 0; }
static int op_choose_currency()  { post_main_command(IDM_CHOOSE_CURRENCY); return 0; }
static int op_constant_1()       { post_main_command(IDM_CONSTANT_1); return 0; }
static int op_constant_2()       { post_main_command(IDM_CONSTANT_1 + 1); return 0; }
static int op_constant_3()       { post_main_command(IDM_CONSTANT_1 + 2); return 0; }
static int op_constant_4()       { post_main_command(IDM_CONSTANT_1 + 3); return 0; }
static int op_constant_5()       { post_main_command(IDM_CONSTANT_1 + 4); return 0; }
static int op_constant_6()       { post_main_command(IDM_CONSTANT_1 + 5); return 0; }
static int op_choose_constant()  { post_main_command(IDM_CHOOSE_CONSTANT); return 0; }
static int op_constant_files()   { post_main_command(IDM_CONSTANT_FILES); return 0; }
static int op_files_then_choose(){ post_main_command(IDM_FILES_THEN_CHOOSE); return 0; }
// clang-format on

// index  operation            key label on the built-in keypad
const Operation OperationTable[operation_count] = {
    op_add,                //  0  +
    op_subtract,           //  1  -
    op_multiply,           //  2  *
    op_divide,             //  3  /
    op_percent,            //  4  %
    op_reciprocal,         //  5  1/x
    op_power,              //  6  xʸ
    op_root,               //  7  ˣ√y
    op_square,             //  8  x²
    op_cube,               //  9  x³
    op_sqrt,               // 10  √x
    op_cube_root,          // 11  ∛x
    change_sign,           // 12  ±
    op_int_part,           // 13  (integer part)
    op_fixed_exponent,     // 14  F-E
    op_radian,             // 15  rd
    op_grad,               // 16  gr
    op_degree,             // 17  deg
    op_clear_all,          // 18  C
    op_clear_entry,        // 19  CE
    op_memory_add,         // 20  M+
    op_memory_subtract,    // 21  M-
    op_memory_multiply,    // 22  M*
    op_memory_divide,      // 23  M/
    op_memory_store,       // 24  MS
    op_memory_clear,       // 25  MC
    op_memory_recall,      // 26  MR
    op_pow2,               // 27  2ˣ
    op_pow10,              // 28  10ˣ
    op_exp,                // 29  eˣ
    op_log2,               // 30  log
    op_log10,              // 31  lg
    op_ln,                 // 32  ln
    op_sin,                // 33  sin
    op_cos,                // 34  cos
    op_tan,                // 35  tg
    op_cotan,              // 36  ctg
    op_arcsin,             // 37  asin
    op_arccos,             // 38  acos
    op_arctan,             // 39  atg
    op_arccotan,           // 40  actg
    op_sinh,               // 41  sinh
    op_cosh,               // 42  cosh
    op_tanh,               // 43  tgh
    op_cotanh,             // 44  ctgh
    op_abs,                // 45  abs
    op_factorial,          // 46  x!
    op_pi,                 // 47  π
    op_e,                  // 48  e
    op_or,                 // 49  (bitwise or)
    op_and,                // 50  (bitwise and)
    op_xor,                // 51  (exclusive or)
    op_modulo,             // 52  (modulo)
    op_not,                // 53  (bitwise not)
    op_shift_left,         // 54  (shift left)
    op_shift_right,        // 55  (shift right)
    op_decimal,            // 56  (decimal)
    op_hex,                // 57  (hexadecimal)
    op_binary,             // 58  (binary)
    op_currency_1,         // 59  currency pair 1
    op_currency_2,         // 60
    op_currency_3,         // 61
    op_currency_4,         // 62
    op_currency_5,         // 63
    op_currency_6,         // 64
    op_choose_currency,    // 65  currency pair dialog
    op_constant_1,         // 66  constant slot 1
    op_constant_2,         // 67
    op_constant_3,         // 68
    op_constant_4,         // 69
    op_constant_5,         // 70
    op_constant_6,         // 71
    op_choose_constant,    // 72  constant chooser
    op_constant_files,     // 73  constant file dialog
    op_files_then_choose,  // 74  file dialog, then the chooser
};
static_assert(sizeof OperationTable / sizeof *OperationTable == 75);
