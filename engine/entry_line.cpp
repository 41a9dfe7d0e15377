// Typing into the entry line, backspace, and reading the line back into
// current_value in the representation in force.

#include "engine/entry_line.h"

#include <cmath>

#include "engine/calc_state.h"
#include "settings/options.h"

// Edits the entry line in place, one character at a time, and reads the line again after an edit
// so that current_value follows the text. entry_key takes typed characters: entry_state decides
// whether they replace or extend the line and whether an e is accepted. Backspace reverses this
// and also withdraws a waiting operator. The line, its state and the value are shared through
// calc_state, and options says how the text is read.
static size_t line_length() { return wide_length(calc_state.entry_line); }

static const WCHAR *find_char(const WCHAR *s, WCHAR c)
{
    for (; *s; ++s) {
        if (*s == c)
            return s;
    }
    return nullptr;
}

static void set_line_zero()
{
    calc_state.entry_line[0] = u'0';
    calc_state.entry_line[1] = 0;
}

// Every character is a bit, most significant first; only "1" is a one.
static double parse_binary(const WCHAR *line)
{
    // Unsigned arithmetic wraps, so past 32 characters only the last 32 count; "101" runs through
    // 1, 2 and 5.
    uint32_t acc = 0;
    for (; *line; ++line)
        acc = acc * 2 + (*line == u'1' ? 1u : 0u);
    return (double)acc;
}

void parse_entry_line()
{
    const WCHAR *line = calc_state.entry_line;
    switch (options.representation) {
    case Decimal:
    case DecimalExp: calc_state.current_value = wide_to_double(line, nullptr); break;
    case Hex: calc_state.current_value = (double)wide_to_hex(line, nullptr); break;
    case Binary: calc_state.current_value = parse_binary(line); break;
    default: break;
    }
}

static void backspace()
{
    WCHAR *line = calc_state.entry_line;
    size_t n = line_length();
    if (n == 0)
        return;
    if (n == 1) {
        if (line[0] == u'0')
            return;
        set_line_zero();
        calc_state.current_value = 0.0;
        calc_state.entry_state = Fresh;
        return;
    }
    if (!std::isfinite(calc_state.current_value)) {  // the line shows "ERROR"
        calc_state.current_value = 0.0;
        set_line_zero();
        return;
    }
    WCHAR c = line[n - 1];
    if (is_operator_char(c)) {  // the operator is withdrawn; stored_operand stays
        calc_state.pending_operator = 0;
        calc_state.operator_pending = 0;
        calc_state.entry_state = Fresh;
    } else if (c == u'e' || !find_char(line, u'e')) {
        // Decided before the cut: "12e" loses its exponent and is a mantissa again, while "12e5"
        // keeps its e and its state.
        calc_state.entry_state = Mantissa;
    }
    size_t cut = n - 1;
    // The line has at least two characters here, so line[n - 2] exists.
    if (c == u'&' && line[n - 2] == u'&')
        cut = n - 2;  // "&" lives as the pair "&&"
    line[cut] = 0;
    parse_entry_line();
}

void entry_key(WCHAR ch)
{
    if (ch == 8) {
        backspace();
        return;
    }
    WCHAR *line = calc_state.entry_line;
    size_t n = line_length();
    if (calc_state.entry_state == Fresh) {
        if (ch == u'e')
            return;
        n = 0;  // a fresh line is replaced, so its old length does not limit typing
    } else if (calc_state.entry_state == Exponent && ch == u'e') {
        return;
    }
    // At most 39 characters get past this, so even a doubled & and the terminating 0 end at index
    // 41, the last cell.
    if (n >= (size_t)entry_typing_limit)
        return;
    line[n++] = ch;
    if (ch == u'&')
        line[n++] = u'&';
    line[n] = 0;
    if (calc_state.entry_state == Fresh) {
        calc_state.entry_state = Mantissa;
    } else if (ch == u'e') {
        calc_state.entry_state = Exponent;
    }
    parse_entry_line();
}

void replace_last_char(WCHAR ch)
{
    size_t n = line_length();
    if (n == 0)
        return;
    calc_state.entry_line[n - 1] = ch;
    parse_entry_line();
}

void decimal_point_key()
{
    // Comes before the search for a point: a fresh line may still show 2.5, and that old point
    // must not block the new number.
    if (calc_state.entry_state == Fresh)
        entry_key(u'0');
    if (find_char(calc_state.entry_line, u'.'))
        return;
    calc_state.entry_state = Mantissa;
    entry_key(u'.');
}
