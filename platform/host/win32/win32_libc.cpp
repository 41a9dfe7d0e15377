// The system's side of win32_libc.h: the POSIX calls the layer makes, done with
// the wide calls of Windows so that UTF-8 names of any script open.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/win32/win32_libc.h"
#include "platform/host/win32/win32_text.h"

namespace {

// Folds the system's many errors into the few errno values set here; one not listed becomes
// EACCES. calc_mkostemps relies on EEXIST to try another name, and a lock that is already held
// comes out as EWOULDBLOCK.
int errno_from(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_LOCK_VIOLATION:
    case ERROR_SHARING_VIOLATION: return EWOULDBLOCK;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION: return ENOSYS;
    default: return EACCES;
    }
}

// Returns -1 so that a call can set errno and fail in one statement; those that return a pointer
// use it for errno alone.
int failed(DWORD error)
{
    errno = errno_from(error);
    return -1;
}

// 100-nanosecond steps since 1601 as a POSIX time.
struct timespec time_of(FILETIME t)
{
    uint64_t v = (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    // The constant is the span from 1601 to 1970 in these steps. Times before 1970 become 0, as
    // the unsigned subtraction would wrap. 15000000 steps past 1970 give 1 second and 5000000 *
    // 100 = 500000000 nanoseconds.
    uint64_t since_1970 = v >= 116444736000000000ull ? v - 116444736000000000ull : 0;
    struct timespec out {};
    out.tv_sec = static_cast<time_t>(since_1970 / 10000000ull);
    out.tv_nsec = static_cast<long>(since_1970 % 10000000ull * 100);
    return out;
}

// Shared by the look-up by path and the one by descriptor. It clears st_ino, so a caller that
// knows the file's identity must set it afterwards.
void fill(struct calc_stat *st, DWORD attributes, uint64_t size, FILETIME written, FILETIME read,
          unsigned links)
{
    bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    st->st_mode = (folder ? _S_IFDIR : _S_IFREG) | _S_IREAD |
                  (attributes & FILE_ATTRIBUTE_READONLY ? 0 : _S_IWRITE);
    st->st_nlink = links;
    st->st_ino = 0;
    st->st_size = folder ? 0 : static_cast<int64_t>(size);
    st->st_mtim = time_of(written);
    st->st_atim = time_of(read);
}

// Six letters or digits for a new unique name.
void fill_unique(char *six)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Kept between calls, so that each retry goes on to new letters; the process id in the upper
    // half sets apart two programs that start in the same tick.
    static uint64_t seed = GetTickCount64() ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 32);
    for (int i = 0; i < 6; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        // The upper bits are used because the low bits of such a generator repeat in short cycles.
        // The - 1 leaves out the array's closing null, so the index runs from 0 to 61.
        six[i] = letters[(seed >> 33) % (sizeof letters - 1)];
    }
}

}  // namespace

// The length -1 makes the system count the closing null too: "ab" gives n = 3 and a string of 2.
// Text ends at the first null inside it, and a failed or empty conversion gives an empty string.
std::wstring win32_wide(const std::string &utf8)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring out(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, out.data(), n);
    return out;
}

// The reverse of win32_wide with the same count: n includes the closing null, which lands on the
// string's own terminator. The input must be null-terminated.
std::string win32_utf8(const wchar_t *wide)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, wide, -1, out.data(), n, nullptr, nullptr);
    return out;
}

// Asks by name without opening the file, so neither its identity nor its link count is known:
// st_ino stays 0 and st_nlink is given as 1.
int calc_stat(const char *path, struct calc_stat *st)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(win32_wide(path).c_str(), GetFileExInfoStandard, &data))
        return failed(GetLastError());
    uint64_t size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    fill(st, data.dwFileAttributes, size, data.ftLastWriteTime, data.ftLastAccessTime, 1);
    return 0;
}

int calc_fstat(int fd, struct calc_stat *st)
{
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    BY_HANDLE_FILE_INFORMATION info;
    if (h == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(h, &info))
        return failed(GetLastError());
    uint64_t size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // a file removed while open (delete pending) has no name left: no links
    FILE_STANDARD_INFO standard;
    unsigned links = info.nNumberOfLinks;
    if (GetFileInformationByHandleEx(h, FileStandardInfo, &standard, sizeof standard) &&
        standard.DeletePending)
        links = 0;
    fill(st, info.dwFileAttributes, size, info.ftLastWriteTime, info.ftLastAccessTime, links);
    // Must follow fill, which sets this to 0. The index tells files apart within one volume only.
    st->st_ino = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return 0;
}

namespace {

// A symbolic link or a junction at path itself (what O_NOFOLLOW refuses);
// other reparse points, such as a cloud folder's placeholders, are files.
bool is_link(const std::wstring &path)
{
    DWORD seen = GetFileAttributesW(path.c_str());
    if (seen == INVALID_FILE_ATTRIBUTES || !(seen & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    // The attributes say only that there is some reparse point; its kind is in dwReserved0, which
    // the search fills in. A path that can't be looked up counts as no link, so calc_open goes on
    // and reports the error or creates the file.
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return found.dwReserved0 == IO_REPARSE_TAG_SYMLINK ||
           found.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT;
}

}  // namespace

int calc_open(const char *path, int flags, int mode)
{
    if (flags & O_DIRECTORY) {
        errno = EISDIR;
        return -1;
    }
    if ((flags & O_NOFOLLOW) && is_link(win32_wide(path))) {
        errno = ELOOP;
        return -1;
    }
    // Read-only is the value 0 and can't be tested as a bit, so it is what remains when neither
    // write flag is set.
    int access = flags & (_O_WRONLY | _O_RDWR);
    DWORD wanted = access == _O_RDWR     ? GENERIC_READ | GENERIC_WRITE
                   : access == _O_WRONLY ? GENERIC_WRITE
                                         : GENERIC_READ;
    // The exclusive case comes first, so that _O_EXCL with _O_TRUNC never empties a file that
    // exists. For example, _O_CREAT | _O_TRUNC gives CREATE_ALWAYS, and _O_CREAT alone opens what
    // is there or makes it.
    DWORD disposition = OPEN_EXISTING;
    if ((flags & _O_CREAT) && (flags & _O_EXCL))
        disposition = CREATE_NEW;
    else if ((flags & _O_CREAT) && (flags & _O_TRUNC))
        disposition = CREATE_ALWAYS;
    else if (flags & _O_CREAT)
        disposition = OPEN_ALWAYS;
    else if (flags & _O_TRUNC)
        disposition = TRUNCATE_EXISTING;
    // Of the mode only the owner's write bit counts, and only with _O_CREAT. The default mode 0
    // therefore creates a read-only file, though the handle from this call can still write to it.
    DWORD attributes =
        (flags & _O_CREAT) && !(mode & _S_IWRITE) ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
    // A child process may inherit the handle unless _O_NOINHERIT, which O_CLOEXEC stands for, was
    // given.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, !(flags & _O_NOINHERIT)};
    HANDLE h = CreateFileW(win32_wide(path).c_str(), wanted,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                           disposition, attributes, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // Saved before the next call can overwrite it. Opening a folder this way is answered with
        // "access denied", so the attributes are read to report EISDIR instead.
        DWORD error = GetLastError();
        DWORD seen = GetFileAttributesW(win32_wide(path).c_str());
        if (error == ERROR_ACCESS_DENIED && seen != INVALID_FILE_ATTRIBUTES &&
            (seen & FILE_ATTRIBUTE_DIRECTORY)) {
            errno = EISDIR;
            return -1;
        }
        return failed(error);
    }
    // From here on a valid descriptor owns the handle, and closing it closes both. Only when none
    // could be made is the handle closed here.
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h),
                             (flags & _O_APPEND) | (access == 0 ? _O_RDONLY : 0));
    if (fd < 0) {
        CloseHandle(h);
        errno = EMFILE;
    }
    return fd;
}

// Replaces an existing target, as POSIX does. Copying is not allowed for in the flags, so a file's
// move to another volume fails instead of turning into a copy.
int calc_rename(const char *from, const char *to)
{
    if (!MoveFileExW(win32_wide(from).c_str(), win32_wide(to).c_str(), MOVEFILE_REPLACE_EXISTING))
        return failed(GetLastError());
    return 0;
}

// The two folder descriptors are ignored: relative paths start at the current folder, as with
// AT_FDCWD. With RENAME_NOREPLACE an existing target is left alone and the call fails with EEXIST.
int calc_renameat2(int, const char *from, int, const char *to, unsigned flags)
{
    DWORD how = flags & RENAME_NOREPLACE ? 0 : MOVEFILE_REPLACE_EXISTING;
    if (!MoveFileExW(win32_wide(from).c_str(), win32_wide(to).c_str(), how))
        return failed(GetLastError());
    return 0;
}

int calc_link(const char *from, const char *to)
{
    // The system takes the new name first and the existing file second, the reverse of link().
    if (!CreateHardLinkW(win32_wide(to).c_str(), win32_wide(from).c_str(), nullptr))
        return failed(GetLastError());
    return 0;
}

// A file marked read-only is not removed; the system denies it, which gives EACCES.
int calc_unlink(const char *path)
{
    if (!DeleteFileW(win32_wide(path).c_str()))
        return failed(GetLastError());
    return 0;
}

int calc_mkdir(const char *path, int)
{
    std::wstring name = win32_wide(path);
    if (CreateDirectoryW(name.c_str(), nullptr))
        return 0;
    // Kept because the look at the attributes may change the last error; it is reported when no
    // folder is found at the path.
    DWORD error = GetLastError();
    // a drive's root ("C:/") answers "access denied" where POSIX says it exists
    DWORD seen = GetFileAttributesW(name.c_str());
    if (seen != INVALID_FILE_ATTRIBUTES && (seen & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = EEXIST;
        return -1;
    }
    return failed(error);
}

// The system flushes only through a handle with write access, so a descriptor opened read-only
// fails here with EACCES.
int calc_fsync(int fd)
{
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE || !FlushFileBuffers(h))
        return failed(GetLastError());
    return 0;
}

int calc_flock(int fd, int operation)
{
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE)
        return failed(ERROR_INVALID_HANDLE);
    // Zeroed, it puts the start of the range at offset 0; with both length halves at MAXDWORD the
    // range covers the whole file. Unlocking has to name the very same range as locking did.
    OVERLAPPED whole{};
    if (operation & LOCK_UN)
        return UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &whole) ? 0 : failed(GetLastError());
    // Without LOCK_EX the lock is shared, and without LOCK_NB the call waits. Unlike flock() on
    // Linux these locks bind everyone: an exclusive one also stops reads and writes through other
    // handles.
    DWORD how = (operation & LOCK_EX ? LOCKFILE_EXCLUSIVE_LOCK : 0) |
                (operation & LOCK_NB ? LOCKFILE_FAIL_IMMEDIATELY : 0);
    if (!LockFileEx(h, how, 0, MAXDWORD, MAXDWORD, &whole))
        return failed(GetLastError());
    return 0;
}

int calc_mkostemp(char *pattern, int flags) { return calc_mkostemps(pattern, 0, flags); }

int calc_mkostemps(char *pattern, int suffix_length, int flags)
{
    size_t n = std::strlen(pattern);
    size_t suffix = suffix_length > 0 ? static_cast<size_t>(suffix_length) : 0;
    // The length is tested first, so that the pointer can't fall before the start of the pattern.
    // For "aXXXXXX.txt" with a suffix of 4, n is 11, drops to 7 below, and the letters go in from
    // index 1.
    if (n < 6 + suffix || std::strncmp(pattern + n - suffix - 6, "XXXXXX", 6) != 0) {
        errno = EINVAL;
        return -1;
    }
    n -= suffix;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fill_unique(pattern + n - 6);
        int fd = calc_open(pattern, _O_RDWR | _O_CREAT | _O_EXCL | flags, _S_IREAD | _S_IWRITE);
        // Only a name already taken is worth another try; any other error would come back each
        // time, so it is returned at once with errno as calc_open set it.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Changes the pattern in place and returns that same pointer, so the caller's buffer must be
// writable and nothing new has to be freed.
char *calc_mkdtemp(char *pattern)
{
    size_t n = std::strlen(pattern);
    if (n < 6 || std::strcmp(pattern + n - 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return nullptr;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        fill_unique(pattern + n - 6);
        if (CreateDirectoryW(win32_wide(pattern).c_str(), nullptr))
            return pattern;
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            failed(GetLastError());
            return nullptr;
        }
    }
    errno = EEXIST;
    return nullptr;
}

// Only the running program's own path is asked for ("/proc/self/exe" on Linux).
ssize_t calc_readlink(const char *path, char *buffer, size_t size)
{
    if (std::strcmp(path, "/proc/self/exe") != 0) {
        errno = EINVAL;
        return -1;
    }
    wchar_t name[32768];
    DWORD n = GetModuleFileNameW(nullptr, name, 32768);
    if (n == 0 || n >= 32768)
        return failed(GetLastError());
    std::string path8 = win32_utf8(name);
    for (char &c : path8)
        if (c == '\\')
            c = '/';
    // As with POSIX readlink, a longer path is cut to size and no closing null is written; the
    // caller must go by the returned count.
    size_t copied = path8.size() < size ? path8.size() : size;
    std::memcpy(buffer, path8.data(), copied);
    return static_cast<ssize_t>(copied);
}

// An open folder search that reads one name ahead, because FindFirstFileW returns the first name
// along with the handle. has_next says whether next holds a name not yet handed out.
struct calc_DIR {
    HANDLE search = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW next{};
    bool has_next = false;
    calc_dirent entry{};
};

calc_DIR *calc_opendir(const char *path)
{
    std::wstring pattern = win32_wide(path);
    if (!pattern.empty() && pattern.back() != L'/' && pattern.back() != L'\\')
        pattern += L'/';
    pattern += L'*';
    auto *dir = new calc_DIR;
    dir->search = FindFirstFileW(pattern.c_str(), &dir->next);
    if (dir->search == INVALID_HANDLE_VALUE) {
        // Read before the delete, which may change the last error.
        DWORD error = GetLastError();
        delete dir;
        failed(error);
        return nullptr;
    }
    dir->has_next = true;
    return dir;
}

calc_dirent *calc_readdir(calc_DIR *dir)
{
    while (dir->has_next) {
        // Converted before FindNextFileW overwrites next with the following name. A name that
        // doesn't fit d_name with its null is passed over; the others are copied into the one
        // entry, so a returned pointer holds only until the next read or the close.
        std::string name = win32_utf8(dir->next.cFileName);
        dir->has_next = FindNextFileW(dir->search, &dir->next);
        if (name.size() < sizeof dir->entry.d_name) {
            std::memcpy(dir->entry.d_name, name.c_str(), name.size() + 1);
            return &dir->entry;
        }
    }
    return nullptr;
}

// Also frees the entry that calc_readdir returned, so names still needed must be copied first.
int calc_closedir(calc_DIR *dir)
{
    if (dir->search != INVALID_HANDLE_VALUE)
        FindClose(dir->search);
    delete dir;
    return 0;
}

// Works on the text of the path and the current folder alone, so a path that doesn't exist
// succeeds too.
char *calc_realpath(const char *path, char *resolved)
{
    std::wstring wide = win32_wide(path);
    DWORD need = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (need == 0) {
        failed(GetLastError());
        return nullptr;
    }
    std::wstring full(need, L'\0');
    DWORD got = GetFullPathNameW(wide.c_str(), need, full.data(), nullptr);
    // The first call counts the closing null and the second doesn't: "C:/a/../b" needs 5 and gets
    // 4, so the spare character is cut off.
    full.resize(got);
    std::string utf8 = win32_utf8(full.c_str());
    for (char &c : utf8)
        if (c == '\\')
            c = '/';
    if (resolved) {  // the caller's buffer, PATH_MAX long as POSIX has it
        std::snprintf(resolved, 260, "%s", utf8.c_str());
        return resolved;
    }
    char *out = static_cast<char *>(std::malloc(utf8.size() + 1));
    if (out)
        std::memcpy(out, utf8.c_str(), utf8.size() + 1);
    return out;
}
