// Opening a file by native path without ever waiting, for the kernel family's
// files, the registry store, the glyph list and the desktop's own small files
// (implemented in kernel/file.cpp).
#pragma once

#include <sys/types.h>

// Opens path with open()'s flags only if it is a regular file (a symbolic link
// to one counts). A FIFO, socket or device in its place would block the open or
// the reads for good; it is refused without waiting and errno says ENOENT, so
// it reads as a missing file. A folder gives EISDIR. Otherwise as open().
int open_regular_file(const char *path, int flags, mode_t mode);
