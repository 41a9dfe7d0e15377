// What Windows' C library lacks, or does otherwise, of the POSIX calls the layer
// makes; included ahead of each of the layer's files in the Windows build (the
// web build has web_libc.h for the same). The layer's paths stay UTF-8 with '/':
// these calls hand them to the system's wide calls, so any name opens. Files are
// opened shared for delete, so that one may be renamed or removed while open, as
// on Linux: the settings' atomic replace renames a temporary file it holds.
// Nothing here sees <windows.h>; win32_libc.cpp does the system's side.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
// The library's streams are read before the names below are taken over, so
// that their members (a file stream's open) keep their own names.
#include <filesystem>
#include <fstream>
#include <sstream>

// open() flags the system has no use for; O_DIRECTORY opens nothing (a
// folder's sync is a courtesy the callers do without). O_NOFOLLOW refuses a
// symbolic link or junction at the path's last name (ELOOP), as on Linux.
#define O_CLOEXEC _O_NOINHERIT
#define O_NONBLOCK 0
#define O_NOCTTY 0
#define O_NOFOLLOW 0x2000000
#define O_DIRECTORY 0x1000000
#define F_GETFL 3
#define F_SETFL 4
inline int fcntl(int, int, ...) { return 0; }

#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8

#define AT_FDCWD (-100)
#define RENAME_NOREPLACE (1 << 0)

// The program never changes the C library's locale on Windows, so the plain
// calls already read and write numbers in the "C" locale.
typedef void *locale_t;
#define LC_ALL_MASK 0
inline locale_t newlocale(int, const char *, locale_t) { return nullptr; }
inline locale_t uselocale(locale_t) { return nullptr; }
#define strtod_l(text, end, locale) std::strtod(text, end)

// What stat() tells the layer, with POSIX's field names.
struct calc_stat {
    unsigned st_mode;
    unsigned st_nlink;
    uint64_t st_ino;  // the file's identity, from fstat only (0 by path)
    int64_t st_size;
    struct timespec st_mtim, st_atim;
};
int calc_stat(const char *path, struct calc_stat *st);
int calc_fstat(int fd, struct calc_stat *st);
int calc_open(const char *path, int flags, int mode = 0);
int calc_rename(const char *from, const char *to);
int calc_renameat2(int, const char *from, int, const char *to, unsigned flags);
int calc_link(const char *from, const char *to);
int calc_unlink(const char *path);
int calc_mkdir(const char *path, int mode);
int calc_fsync(int fd);
int calc_flock(int fd, int operation);
int calc_mkostemp(char *pattern, int flags);
int calc_mkostemps(char *pattern, int suffix_length, int flags);
// Windows keeps no POSIX mode bits: who may read a file is its folder's matter.
inline int calc_fchmod(int, unsigned) { return 0; }
// The full path of path (malloc'd, UTF-8, '/'); links are not followed.
char *calc_realpath(const char *path, char *resolved);
char *calc_mkdtemp(char *pattern);
ssize_t calc_readlink(const char *path, char *buffer, size_t size);

// A folder's names as UTF-8.
struct calc_dirent {
    char d_name[1024];
};
struct calc_DIR;
calc_DIR *calc_opendir(const char *path);
struct calc_dirent *calc_readdir(calc_DIR *dir);
int calc_closedir(calc_DIR *dir);

#define stat calc_stat
#define fstat calc_fstat
#define lstat calc_stat
#define open calc_open
#define rename calc_rename
#define renameat2 calc_renameat2
#define link calc_link
#define unlink calc_unlink
#define mkdir calc_mkdir
#define fsync calc_fsync
#define flock calc_flock
#define mkostemp calc_mkostemp
#define mkostemps calc_mkostemps
#define fchmod calc_fchmod
#define realpath calc_realpath
#define mkdtemp calc_mkdtemp
#define readlink calc_readlink
#define DIR calc_DIR
#define dirent calc_dirent
#define opendir calc_opendir
#define readdir calc_readdir
#define closedir calc_closedir
