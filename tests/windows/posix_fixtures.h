// What the Linux tests' fixtures call that Windows' C library names otherwise
// or lacks; included ahead of each test file in the Windows build.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

inline int setenv(const char *name, const char *value, int) { return _putenv_s(name, value); }
inline int unsetenv(const char *name) { return _putenv_s(name, ""); }
// No FIFOs on Windows: the tests that make one are left out of the Windows run.
inline int mkfifo(const std::filesystem::path &, int)
{
    errno = ENOSYS;
    return -1;
}

// Symbolic links need a privilege an ordinary Windows user lacks: the tests
// that make one are left out of the Windows run.
inline int symlink(const std::filesystem::path &, const std::filesystem::path &)
{
    errno = ENOSYS;
    return -1;
}

#define S_ISLNK(mode) false

// A std::filesystem::path's c_str() is wide on Windows: the fixtures' calls
// that take one, by its UTF-8 form.
inline std::string fixture_utf8(const std::filesystem::path &path)
{
    std::u8string u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
}
inline int calc_stat(const wchar_t *path, struct calc_stat *st)
{
    // through a descriptor, so that the file's identity (st_ino) is told too
    int fd = calc_open(fixture_utf8(path).c_str(), _O_RDONLY);
    if (fd < 0)
        return -1;
    int r = calc_fstat(fd, st);
    _close(fd);
    return r;
}
namespace std {
inline FILE *fopen(const wchar_t *path, const char *mode)
{
    return ::fopen(fixture_utf8(path).c_str(), mode);
}
}  // namespace std
// off_t of 64 bits, as on Linux (Windows' is 32): the tests make files past
// 4 GiB. After the C library's headers, which keep their own.
#define off_t int64_t
// truncate() to such sizes.
inline int calc_truncate(const std::filesystem::path &path, int64_t size)
{
    int fd = calc_open(fixture_utf8(path).c_str(), _O_WRONLY);
    if (fd < 0)
        return -1;
    int r = ftruncate64(fd, size);
    _close(fd);
    return r;
}
#define truncate calc_truncate
