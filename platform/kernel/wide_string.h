// Wide-string helpers of the layer: lengths, copies, comparison, and number
// formatting and parsing in the "C" locale, never the user's.
#pragma once

#include <cstdarg>

#include "platform/types.h"

size_t wide_length(LPCWSTR s);
// Copies at most capacity - 1 characters and always terminates; returns the length copied.
size_t wide_copy(LPWSTR dest, size_t capacity, LPCWSTR src);
int wide_compare(LPCWSTR a, LPCWSTR b);
int wide_compare_nocase(LPCWSTR a, LPCWSTR b);  // ASCII and Cyrillic letters fold
// printf in the "C" locale into a wide buffer of capacity cells: %s takes a
// wide string, %c a wide character, the rest as the C library's. Always
// terminates; returns the length written, or -1 when the text was cut.
int wide_format(LPWSTR dest, size_t capacity, LPCWSTR format, ...);
int wide_vformat(LPWSTR dest, size_t capacity, LPCWSTR format, va_list args);
// The platform's own: a buffer of 1024 cells is assumed.
int wsprintfW(LPWSTR dest, LPCWSTR format, ...);
// strtod in the "C" locale (decimal forms only: no hexadecimal floating point,
// no inf or nan). end receives where reading stopped.
double wide_to_double(LPCWSTR s, LPCWSTR *end);
// The C "%x" reading: white space, an optional sign, an optional "0x", then
// hexadecimal digits of either case, kept to their low 32 bits; a minus sign
// negates modulo 2^32. Without a digit the result is 0 and end receives s.
uint32_t wide_to_hex(LPCWSTR s, LPCWSTR *end);
