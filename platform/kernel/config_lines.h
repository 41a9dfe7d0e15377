// Not Windows calls: a text file of lines that the program keeps in the
// user's configuration folder, beside the settings store (<config>/calculator/;
// the web page keeps that folder in IndexedDB), UTF-8 on disk, a line each.
// NAME is a plain file name.
#pragma once

#include "platform/types.h"

typedef void (*ConfigLineReader)(LPCWSTR line, void *context);
typedef LPCWSTR (*ConfigLineWriter)(int index, void *context);

// Calls reader with each line of the file, the first first, without its line
// end (a broken UTF-8 sequence reads as U+FFFD). FALSE, calling nothing, when
// there is no such file; what is at the name and is not a regular file (a
// FIFO or a device, never waited on), a symbolic link (never followed) and a
// file larger than most_bytes count as none.
BOOL read_config_lines(LPCWSTR name, DWORD most_bytes, ConfigLineReader reader, void *context);
// Replaces the file in one step with count lines (writer gives line index; a
// line end inside one is written as a space): readers see the old file or the
// new one, and a failure keeps the old one. Whatever is at the name, a
// symbolic link among them, is replaced, never written through. FALSE when the
// lines would be more than most_bytes, which a read would refuse. Asks nothing
// of the heap once a call has run with most_bytes: a program may write on the
// way of a key.
BOOL write_config_lines(LPCWSTR name, DWORD most_bytes, int count, ConfigLineWriter writer,
                        void *context);
