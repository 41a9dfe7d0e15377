// Files of the program folder: which names may become a path there, the path
// of one file, and the listing of the files of one extension into a list box.
#pragma once

#include <cstddef>

#include "platform/winapi.h"

// Nonzero when name holds a terminating 0 within cells units and is a plain file
// name: no folder separators, no control characters, not "." or "..". An empty
// name counts as plain.
int is_plain_file_name(const WCHAR *name, size_t cells);
// program_folder, name and extension (".txt") in one LocalAlloc block the
// caller frees. Null when name is no plain file name (a folder in it, ".."),
// when the path would not fit program_path_cells, or when memory runs out.
LPWSTR program_file_path(LPCWSTR name, LPCWSTR extension);
// Adds to list box list the names, without their extension, of the program
// folder's files ending in extension (folders are skipped), when they have 1 to
// listed_name_length characters and are not except (ignoring case; null: none).
void list_program_files(HWND list, LPCWSTR extension, LPCWSTR except);

const size_t listed_name_length = 14;  // longer names are not offered
