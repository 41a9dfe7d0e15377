// The two conversions the Linux tests make with iconv (Windows-1251 to and
// from UTF-8), by the system's code page tables (iconv_cp1251.cpp).
#pragma once

#include <cstddef>

typedef void *iconv_t;
iconv_t iconv_open(const char *to, const char *from);
size_t iconv(iconv_t cd, char **in, size_t *in_left, char **out, size_t *out_left);
int iconv_close(iconv_t cd);
