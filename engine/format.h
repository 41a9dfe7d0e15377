// Writing a value into the entry line in the representation in force.
#pragma once

#include <cstdint>

#include "platform/winapi.h"
#include "settings/options.h"

extern WCHAR fixed_format[8];     // "%.<precision>f"
extern WCHAR exponent_format[8];  // "%.<precision>e"

void build_format_strings();
void format_value(double v);
// The same into LINE, entry_line_cells long (what the display would show for v).
void format_value_into(WCHAR *line, double v);
// Makes rep the representation in force, reporting the change (mode_report.h).
void set_representation(Representation rep);

// int(x) of the bit operations, Hex and Binary: truncated toward zero and
// reduced modulo 2^32 to a signed 32-bit integer; NaN and infinities give 0.
int32_t int32_part(double x);
