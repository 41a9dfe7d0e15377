// Files of the program folder: which names may become a path there, and the
// path of one file.
#pragma once

#include <cstddef>

#include "platform/winapi.h"

// Nonzero when name holds a terminating 0 within cells units and is a plain file
// name: no folder separators, no control characters, not "." or "..". An empty
// name counts as plain.
int is_plain_file_name(const WCHAR *name, size_t cells);
// program_folder, name and extension (".txt") in one LocalAlloc block the
// caller frees. Null when name is no plain file name (a folder in it, ".."),
// when the path would not fit MAX_PATH, or when memory runs out.
LPWSTR program_file_path(LPCWSTR name, LPCWSTR extension);
