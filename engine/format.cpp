// Writing a value into the entry line: fixed or exponent notation with the
// chosen precision, hexadecimal and binary digits of the 32-bit integer part.

#include "engine/format.h"

#include <cmath>

#include "engine/calc_state.h"
#include "engine/mode_report.h"

// The defaults of precision 6, so the engine formats sensibly even before
// start-up has built the strings from the stored precision.
static const WCHAR fixed_format_start[8] = u"%.6f";
static const WCHAR exponent_format_start[8] = u"%.6e";
WCHAR fixed_format[8] = u"%.6f";
WCHAR exponent_format[8] = u"%.6e";

static void reset_format_strings()
{
    wide_copy(fixed_format, 8, fixed_format_start);
    wide_copy(exponent_format, 8, exponent_format_start);
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_format_strings);

const double fixed_limit = 1e16;  // |v| at or beyond this is shown with an exponent

int32_t int32_part(double x)
{
    if (!std::isfinite(x))
        return 0;
    double t = std::trunc(x);
    if (t > -2147483648.0 && t < 2147483648.0)
        return (int32_t)t;
    double r = std::fmod(t, 4294967296.0);  // exact: both are integers
    if (r < 0)
        r += 4294967296.0;
    return (int32_t)(uint32_t)r;  // the 32 bits read as signed
}

void build_format_strings()
{
    wide_format(fixed_format, 8, u"%%.%df", (int)options.precision);
    wide_format(exponent_format, 8, u"%%.%de", (int)options.precision);
}

static void format_binary(WCHAR *line, uint32_t bits)
{
    int top = 31;
    while (top > 0 && !(bits >> top & 1u))
        --top;  // leading zeros omitted; 0 gives "0"
    int n = 0;
    for (int bit = top; bit >= 0; --bit)
        line[n++] = (bits >> bit & 1u) ? u'1' : u'0';
    line[n] = 0;
}

// Fixed notation loses its trailing zeros, and the point when nothing follows it.
static void trim_zeros(WCHAR *line)
{
    size_t n = wide_length(line);
    while (n > 0 && line[n - 1] == u'0')
        --n;
    if (n > 0 && line[n - 1] == u'.')
        --n;
    if (n == 0)
        line[n++] = u'0';
    line[n] = 0;
}

static int has_exponent(const WCHAR *line)
{
    for (; *line; ++line) {
        if (*line == u'e')
            return 1;
    }
    return 0;
}

void format_value(double v) { format_value_into(calc_state.entry_line, v); }

void format_value_into(WCHAR *line, double v)
{
    if (!std::isfinite(v)) {
        wide_copy(line, entry_line_cells, u"ERROR");
        return;
    }
    switch (options.representation) {
    case Decimal:
        wide_format(line, entry_line_cells,
                    v > -fixed_limit && v < fixed_limit ? fixed_format : exponent_format, v);
        if (!has_exponent(line))
            trim_zeros(line);
        break;
    case DecimalExp: wide_format(line, entry_line_cells, exponent_format, v); break;
    case Hex: wide_format(line, entry_line_cells, u"%X", (unsigned)(uint32_t)int32_part(v)); break;
    case Binary: format_binary(line, (uint32_t)int32_part(v)); break;
    default: break;
    }
}

void set_representation(Representation rep)
{
    report_mode(ShownRepresentation, options.representation, rep);
    options.representation = rep;
}
