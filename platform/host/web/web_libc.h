// What the web's C library lacks of Linux's, included ahead of every file of the
// layer in the web build: renameat2 answers ENOSYS, so a move that must not
// replace its target takes the layer's portable path (look first, then rename),
// which is sound on a page, where nothing else writes the files.
#pragma once

#include <cerrno>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
inline int renameat2(int, const char *, int, const char *, unsigned)
{
    errno = ENOSYS;
    return -1;
}
#endif
