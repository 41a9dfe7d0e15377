// What the Linux tests' fixtures call that Windows' C library names otherwise
// or lacks; included ahead of each test file in the Windows build.
#pragma once

#include <cerrno>
#include <cstdlib>

inline int setenv(const char *name, const char *value, int) { return _putenv_s(name, value); }
inline int unsetenv(const char *name) { return _putenv_s(name, ""); }
// No FIFOs on Windows: the tests that make one are left out of the Windows run.
inline int mkfifo(const char *, int)
{
    errno = ENOSYS;
    return -1;
}
