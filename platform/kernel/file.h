// Files and directory search by wide path, and text streams.
#pragma once

#include <cstdio>

#include "platform/types.h"

#define GENERIC_READ 0x80000000L
#define GENERIC_WRITE 0x40000000L
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_WRITE_THROUGH 0x00000008

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwOID;
    WCHAR cFileName[MAX_PATH];
};

// The program file's path (module null, or any instance: the program is one
// file). Returns its length without the terminator; when it does not fit, the
// cut path is terminated, size is returned and the error is ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD share, void *security, DWORD disposition,
                   DWORD attributes, HANDLE template_file);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD to_read, DWORD *read, void *overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD to_write, DWORD *written, void *overlapped);
BOOL CloseHandle(HANDLE object);
// The pattern's last component may hold * and ?, matched without regard to case.
HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW *found);
BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW *found);
BOOL FindClose(HANDLE search);
BOOL DeleteFileW(LPCWSTR path);
BOOL MoveFileW(LPCWSTR from, LPCWSTR to);  // fails when the target exists
// MOVEFILE_REPLACE_EXISTING replaces the target in one step (readers see the old
// file or the new one); MOVEFILE_WRITE_THROUGH returns only once the moved file
// and the move itself are on the disk.
BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags);
// A C stream opened by wide path; mode "rt", "wt", "rb", "wb" and the like.
FILE *_wfopen(LPCWSTR path, LPCWSTR mode);
// A writing stream on a new file that is to take the place of the file at
// path through ReplaceFileW: made beside the file path names (a symbolic link
// is followed to it) as prefix, a unique part and ".tmp", created exclusively
// and never through a link, with that file's permissions, and locked by this
// writer until the stream is closed. Temporary files of prefix whose writers
// died are removed first. Its path goes to temporary (cells wide); null when
// none can be made. Keep the stream open until the replacement is done.
FILE *_wfopen_replacement(LPCWSTR path, LPCWSTR prefix, LPWSTR temporary, size_t cells);
// Puts replacement in place of the existing file replaced in one step, after
// the data reached the disk: readers see the old file or the new one. A
// replaced symbolic link stays, and the file it points to is replaced. No
// backup file (backup must be null); the flags are ignored.
BOOL ReplaceFileW(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags, void *exclude,
                  void *reserved);
