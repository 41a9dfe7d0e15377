// iconv for the tests, between Windows-1251 and UTF-8 only, whole buffers at a
// time: the code page's table is the system's (MultiByteToWideChar).
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "iconv.h"

namespace {

// Each conversion passes through UTF-16: the input is decoded with one code page and encoded with
// the other. A handle is just the address of one of two static chars, which iconv compares to pick
// the direction. Nothing is kept between calls, so closing has nothing to release.
const UINT cyrillic = 1251;
// the two directions, as handles
char to_cp1251, to_utf8;

// MB_ERR_INVALID_CHARS makes the sizing call return 0 for malformed input, so an empty result for
// non-empty input means failure.
std::wstring wide(UINT page, const char *in, size_t n)
{
    int cells =
        MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, in, static_cast<int>(n), nullptr, 0);
    std::wstring out(cells > 0 ? cells : 0, L'\0');
    if (cells > 0)
        MultiByteToWideChar(page, 0, in, static_cast<int>(n), out.data(), cells);
    return out;
}

}  // namespace

iconv_t iconv_open(const char *to, const char *from)
{
    if (std::strcmp(to, "CP1251") == 0 && std::strcmp(from, "UTF-8") == 0)
        return &to_cp1251;
    if (std::strcmp(to, "UTF-8") == 0 && std::strcmp(from, "CP1251") == 0)
        return &to_utf8;
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}

size_t iconv(iconv_t cd, char **in, size_t *in_left, char **out, size_t *out_left)
{
    if (!in || !*in || *in_left == 0)
        return 0;
    bool cp1251 = cd == &to_cp1251;
    std::wstring w = wide(cp1251 ? CP_UTF8 : cyrillic, *in, *in_left);
    UINT page = cp1251 ? cyrillic : CP_UTF8;
    BOOL lost = FALSE;
    // This call only measures. The lost flag must be null for UTF-8, which the system call
    // otherwise rejects.
    int n = WideCharToMultiByte(page, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr,
                                cp1251 ? &lost : nullptr);
    if ((w.empty() && *in_left) || lost || n < 0) {
        errno = EILSEQ;
        return static_cast<size_t>(-1);
    }
    // Checked before anything is written or advanced, so on E2BIG the caller's pointers and counts
    // are unchanged.
    if (static_cast<size_t>(n) > *out_left) {
        errno = E2BIG;
        return static_cast<size_t>(-1);
    }
    WideCharToMultiByte(page, 0, w.data(), static_cast<int>(w.size()), *out, n, nullptr, nullptr);
    *in += *in_left;
    *in_left = 0;
    *out += n;
    *out_left -= static_cast<size_t>(n);
    return 0;
}

int iconv_close(iconv_t) { return 0; }
