// Files by wide path: the program's own path, CreateFileW/ReadFile/WriteFile,
// directory search with a case-insensitive pattern, delete, rename, C
// streams opened by wide path, and the replacement of a file by a new one. Paths are native (UTF-8
// on disk, '/'). Not imitated: overlapped I/O, sharing modes (Linux does not lock), security.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/kernel/file.h"
#include "platform/kernel/handles.h"
#include "platform/platform_setup.h"
#include "platform/regular_file.h"
#include "platform/reset_hook.h"
#include "platform/temporary_file.h"
#include "platform/utf.h"

namespace {

std::map<HANDLE, int> files;  // handle -> descriptor
uintptr_t next_file = 0x10000010;

struct Search {
    std::vector<WIN32_FIND_DATAW> found;
    size_t next = 0;
};
std::map<HANDLE, Search> searches;
uintptr_t next_search = 0x20000010;

DWORD error_from_errno(int e)
{
    switch (e) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC:
    case EIO: return ERROR_WRITE_FAULT;
    default: return ERROR_ACCESS_DENIED;
    }
}

bool fail(DWORD error)
{
    SetLastError(error);
    return false;
}

// A fault from the switch looks like a card pulled out of the phone.
bool fault_due()
{
    if (!platform_fault_due(PlatformFault::FileCall))
        return false;
    SetLastError(ERROR_ACCESS_DENIED);
    return true;
}

char16_t fold(char16_t c);

// The phone's file system ignores letter case, so a name that a search listed
// ("Beta.SKIN" for "*.skin") must open as "Beta.skin" too: when no file has
// the exact name, the first one in the folder whose name differs only in case
// stands for it.
void find_name_in_any_case(std::string *path)
{
    struct stat st;
    if (lstat(path->c_str(), &st) == 0 || errno != ENOENT)
        return;
    size_t slash = path->rfind('/');
    if (path->find_first_of("*?", slash == std::string::npos ? 0 : slash) != std::string::npos)
        return;  // a search pattern, not a name
    std::string folder = slash == std::string::npos ? std::string(".") : path->substr(0, slash + 1);
    std::u16string wanted =
        wide_from_utf8(slash == std::string::npos ? *path : path->substr(slash + 1));
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> candidates;
    while (dirent *e = readdir(dir)) {
        std::u16string name = wide_from_utf8(e->d_name);
        if (name.size() == wanted.size() &&
            std::equal(name.begin(), name.end(), wanted.begin(),
                       [](char16_t a, char16_t b) { return fold(a) == fold(b); }))
            candidates.push_back(e->d_name);
    }
    closedir(dir);
    if (candidates.empty())
        return;
    std::sort(candidates.begin(), candidates.end());  // the same choice every time
    *path =
        (slash == std::string::npos ? std::string() : path->substr(0, slash + 1)) + candidates[0];
}

bool native_path(LPCWSTR path, std::string *out)
{
    if (!path || !path[0])
        return fail(ERROR_PATH_NOT_FOUND);
    *out = utf8_from_wide(path);
    find_name_in_any_case(out);
    return true;
}

int descriptor(HANDLE h)
{
    auto it = files.find(h);
    return it == files.end() ? -1 : it->second;
}

// Where ReadFile and WriteFile start: nothing moved yet, the tests' fault
// switch (failing with fault_error), a live handle and a buffer for size
// bytes. The descriptor, or -1 with the error set.
int begin_transfer(HANDLE file, const void *buffer, DWORD size, DWORD *moved, DWORD fault_error)
{
    if (moved)
        *moved = 0;
    DWORD error = fault_due()            ? fault_error
                  : descriptor(file) < 0 ? ERROR_INVALID_HANDLE
                  : !buffer && size      ? ERROR_INVALID_PARAMETER
                                         : ERROR_SUCCESS;
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return -1;
    }
    return descriptor(file);
}

char16_t fold(char16_t c)  // ASCII and Cyrillic letters, as the phone's file system compares
{
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - 0x20);
    if (c >= 0x0430 && c <= 0x044F)
        return static_cast<char16_t>(c - 0x20);
    if (c >= 0x0450 && c <= 0x045F)
        return static_cast<char16_t>(c - 0x50);
    return c;
}

bool matches(std::u16string_view pattern, std::u16string_view name)
{
    size_t p = 0, n = 0, star = std::u16string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || fold(pattern[p]) == fold(name[n]))) {
            p++, n++;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            mark = n;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        p++;
    return p == pattern.size();
}

FILETIME filetime_from(const struct timespec &t)
{
    // 100-nanosecond steps since 1601, the platform's epoch
    uint64_t v = (static_cast<uint64_t>(t.tv_sec) + 11644473600ull) * 10000000ull +
                 static_cast<uint64_t>(t.tv_nsec) / 100;
    return {static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)};
}

}  // namespace

int open_regular_file(const char *path, int flags, mode_t mode)
{
    int fd = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        if (errno == ENXIO)  // a FIFO without reader opened for writing, or a socket
            errno = ENOENT;
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int refused = S_ISDIR(st.st_mode) ? EISDIR : ENOENT;
        close(fd);
        errno = refused;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);  // a regular file never waits anyway
    return fd;
}

static void reset_files()
{
    for (auto &[h, fd] : files)
        close(fd);
    files.clear();
    searches.clear();
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_files);

DWORD GetModuleFileNameW(HMODULE, LPWSTR buffer, DWORD size)
{
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::u16string path = wide_from_utf8(platform_module_path());
    if (path.size() + 1 > size) {  // cut and terminated, as the real call does
        std::copy_n(path.data(), size - 1, buffer);
        buffer[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::copy(path.begin(), path.end(), buffer);
    buffer[path.size()] = 0;
    return static_cast<DWORD>(path.size());
}

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD, void *, DWORD disposition, DWORD, HANDLE)
{
    std::string name;
    if (fault_due() || !native_path(path, &name))
        return INVALID_HANDLE_VALUE;
    int flags = O_CLOEXEC;
    bool reading = access & GENERIC_READ, writing = access & GENERIC_WRITE;
    flags |= writing ? (reading ? O_RDWR : O_WRONLY) : O_RDONLY;
    switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
    }
    struct stat before;
    bool existed = stat(name.c_str(), &before) == 0;
    if (existed && S_ISDIR(before.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);  // a folder is not a file to open
        return INVALID_HANDLE_VALUE;
    }
    int fd = open_regular_file(name.c_str(), flags, 0644);
    if (fd < 0) {
        SetLastError(error_from_errno(errno));
        return INVALID_HANDLE_VALUE;
    }
    HANDLE h = reinterpret_cast<HANDLE>(next_file);
    next_file += 0x10;
    files[h] = fd;
    bool told = existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
    SetLastError(told ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD to_read, DWORD *read_count, void *)
{
    int fd = begin_transfer(file, buffer, to_read, read_count, ERROR_READ_FAULT);
    if (fd < 0)
        return FALSE;
    DWORD done = 0;
    while (done < to_read) {
        ssize_t n = read(fd, static_cast<char *>(buffer) + done, to_read - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(ERROR_READ_FAULT);
        if (n == 0)
            break;  // the end of the file: success with what there was
        done += static_cast<DWORD>(n);
    }
    if (read_count)
        *read_count = done;
    return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD to_write, DWORD *written, void *)
{
    int fd = begin_transfer(file, buffer, to_write, written, ERROR_WRITE_FAULT);
    if (fd < 0)
        return FALSE;
    DWORD done = 0;
    while (done < to_write) {
        ssize_t n = write(fd, static_cast<const char *>(buffer) + done, to_write - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (written)
                *written = done;
            return fail(error_from_errno(errno));
        }
        done += static_cast<DWORD>(n);
    }
    if (written)
        *written = done;
    return TRUE;
}

BOOL CloseHandle(HANDLE object)
{
    auto it = files.find(object);
    if (it != files.end()) {
        int r = close(it->second);
        files.erase(it);
        return r == 0 || fail(ERROR_WRITE_FAULT);
    }
    if (close_mutex_handle(object))
        return TRUE;
    return fail(ERROR_INVALID_HANDLE);
}

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW *found)
{
    std::string full;
    if (fault_due() || !native_path(pattern, &full))
        return INVALID_HANDLE_VALUE;
    if (!found) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    size_t slash = full.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : full.substr(0, slash + 1);
    std::u16string wanted =
        wide_from_utf8(slash == std::string::npos ? full : full.substr(slash + 1));
    // GCC 12 reports a false -Wrestrict overlap inside libstdc++'s string assignment here
    // (GCC bug 105329); the assignment copies one literal into a separate string.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    if (wanted == u"*.*")
        wanted = u"*";  // the platform's "everything", names without a dot too
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    DIR *dir = opendir(folder.c_str());
    if (!dir) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    Search search;
    while (struct dirent *e = readdir(dir)) {
        std::string name = e->d_name;
        std::u16string wide;
        if (name == "." || name == ".." || !wide_from_utf8_exact(name, &wide))
            continue;  // a name that is not UTF-8 could not be opened again by its wide form
        if (wide.size() >= MAX_PATH || !matches(wanted, wide))
            continue;
        struct stat st;
        if (stat((folder + (folder.back() == '/' ? "" : "/") + name).c_str(), &st) != 0)
            continue;
        if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
            continue;  // a FIFO or device cannot be opened as a file: as if it were not there
        WIN32_FIND_DATAW data{};
        data.dwFileAttributes =
            S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
        if (!(st.st_mode & S_IWUSR))
            data.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
        data.ftCreationTime = data.ftLastWriteTime = filetime_from(st.st_mtim);
        data.ftLastAccessTime = filetime_from(st.st_atim);
        data.nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
        data.nFileSizeLow = static_cast<DWORD>(st.st_size);
        std::copy(wide.begin(), wide.end(), data.cFileName);
        search.found.push_back(data);
    }
    closedir(dir);
    if (search.found.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // readdir's order is the disk's; a sorted list makes menus and tests stable
    std::sort(search.found.begin(), search.found.end(), [](const auto &a, const auto &b) {
        return std::u16string_view(a.cFileName) < std::u16string_view(b.cFileName);
    });
    *found = search.found[0];
    search.next = 1;
    HANDLE h = reinterpret_cast<HANDLE>(next_search);
    next_search += 0x10;
    searches[h] = std::move(search);
    SetLastError(ERROR_SUCCESS);
    return h;
}

BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW *found)
{
    auto it = searches.find(handle);
    if (it == searches.end())
        return fail(ERROR_INVALID_HANDLE);
    if (!found)
        return fail(ERROR_INVALID_PARAMETER);
    Search &s = it->second;
    if (s.next >= s.found.size())
        return fail(ERROR_NO_MORE_FILES);
    *found = s.found[s.next++];
    return TRUE;
}

BOOL FindClose(HANDLE handle) { return searches.erase(handle) ? TRUE : fail(ERROR_INVALID_HANDLE); }

BOOL DeleteFileW(LPCWSTR path)
{
    std::string name;
    if (fault_due() || !native_path(path, &name))
        return FALSE;
    struct stat st;
    if (stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return fail(ERROR_ACCESS_DENIED);
    if (unlink(name.c_str()) != 0)
        return fail(error_from_errno(errno));
    return TRUE;
}

namespace {

// File systems without RENAME_NOREPLACE (NFS, some FUSE ones): a hard link
// refuses an existing target as atomically; where links are not had either,
// look first, then rename.
BOOL move_without_noreplace(const std::string &source, const std::string &target)
{
    if (link(source.c_str(), target.c_str()) == 0) {
        unlink(source.c_str());
        return TRUE;
    }
    if (errno == EEXIST)
        return fail(ERROR_ALREADY_EXISTS);
    struct stat seen;
    if (lstat(target.c_str(), &seen) == 0)
        return fail(ERROR_ALREADY_EXISTS);
    if (rename(source.c_str(), target.c_str()) != 0)
        return fail(error_from_errno(errno));
    return TRUE;
}

}  // namespace

BOOL MoveFileW(LPCWSTR from, LPCWSTR to)
{
    std::string source, target;
    if (fault_due() || !native_path(from, &source) || !native_path(to, &target))
        return FALSE;
    // RENAME_NOREPLACE: the real call never replaces an existing file
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return TRUE;
    if (errno == EINVAL || errno == ENOSYS)
        return move_without_noreplace(source, target);
    return fail(errno == EEXIST ? ERROR_ALREADY_EXISTS : error_from_errno(errno));
}

namespace {

// fsync of a file or a folder by path; a FIFO or device does not block the open.
bool sync_path(const std::string &path, int flags)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
    if (fd < 0)
        return false;
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

// fsync of a file by path, through a descriptor open for writing: Windows
// flushes only through a handle that may write (a read-only one is refused).
// A file its writer made read-only (the copy of a read-only list's mode) is
// synced read-only, which Linux allows.
bool sync_file(const std::string &path, int flags)
{
    int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | flags);
    if (fd < 0)
        return errno == EACCES && sync_path(path, flags);
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

std::string folder_of(const std::string &path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags)
{
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && !(flags & MOVEFILE_WRITE_THROUGH))
        return MoveFileW(from, to);
    std::string source, target;
    if (fault_due() || !native_path(from, &source) || !native_path(to, &target))
        return FALSE;
    bool write_through = flags & MOVEFILE_WRITE_THROUGH;
    // the data first: a rename that reaches the disk before the data would
    // leave an empty file after a power cut
    if (write_through && !sync_file(source, 0))
        return fail(error_from_errno(errno));
    struct stat seen;
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && lstat(target.c_str(), &seen) == 0)
        return fail(ERROR_ALREADY_EXISTS);
    if (lstat(target.c_str(), &seen) == 0 && S_ISDIR(seen.st_mode))
        return fail(ERROR_ACCESS_DENIED);  // a folder is never replaced by a file
    if (rename(source.c_str(), target.c_str()) != 0)
        return fail(error_from_errno(errno));
    if (write_through)
        sync_path(folder_of(target), O_DIRECTORY);  // moved already: nothing to undo
    return TRUE;
}

FILE *_wfopen(LPCWSTR path, LPCWSTR mode)
{
    std::string name;
    if (fault_due() || !native_path(path, &name))
        return nullptr;
    if (!mode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string m;
    for (LPCWSTR c = mode; *c; c++) {
        if (*c == u'r' || *c == u'w' || *c == u'a' || *c == u'+' || *c == u'b')
            m += static_cast<char>(*c);  // 't' (text) is the same as binary here
        else if (*c != u't')
            break;
    }
    if (m.empty() || (m[0] != 'r' && m[0] != 'w' && m[0] != 'a')) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // fopen's modes as open() flags, so that the file is checked before any read or write
    bool update = m.find('+') != std::string::npos;
    int flags = update ? O_RDWR : m[0] == 'r' ? O_RDONLY : O_WRONLY;
    if (m[0] == 'w')
        flags |= O_CREAT | O_TRUNC;
    else if (m[0] == 'a')
        flags |= O_CREAT | O_APPEND;
    int fd = open_regular_file(name.c_str(), flags, 0644);
    if (fd < 0) {
        SetLastError(error_from_errno(errno));
        return nullptr;
    }
    FILE *f = fdopen(fd, m.c_str());
    if (!f) {
        SetLastError(error_from_errno(errno));
        close(fd);
    }
    return f;
}

namespace {

// Where the file path names really is, a symbolic link followed to its file,
// so that replacing it keeps the link; the path itself when nothing is there.
std::string final_file(const std::string &path)
{
    char *real = realpath(path.c_str(), nullptr);
    if (!real)
        return path;
    std::string found(real);
    free(real);
    return found;
}

// The folder part with its '/', or nothing for a name alone.
std::string folder_part(const std::string &path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

FILE *_wfopen_replacement(LPCWSTR path, LPCWSTR prefix, LPWSTR temporary, size_t cells)
{
    std::string name;
    if (fault_due() || !native_path(path, &name))
        return nullptr;
    if (!prefix || !temporary || cells == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string target = final_file(name);
    std::string folder = folder_part(target);
    std::string start = utf8_from_wide(prefix);
    remove_temporary_leftovers(folder, start, ".tmp");
    std::string made;
    int fd = make_temporary_file(folder, start, ".tmp", &made);
    if (fd < 0) {
        SetLastError(error_from_errno(errno));
        return nullptr;
    }
    // the file it replaces keeps who may read it (a list kept private stays so)
    struct stat replaced;
    fchmod(fd, stat(target.c_str(), &replaced) == 0 ? replaced.st_mode & 07777 : 0644);
    std::u16string wide = wide_from_utf8(made);
    FILE *f = wide.size() < cells ? fdopen(fd, "w") : nullptr;
    if (!f) {
        SetLastError(wide.size() < cells ? error_from_errno(errno) : ERROR_INSUFFICIENT_BUFFER);
        unlink(made.c_str());
        close(fd);
        return nullptr;
    }
    std::copy(wide.begin(), wide.end(), temporary);
    temporary[wide.size()] = 0;
    return f;
}

BOOL ReplaceFileW(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD, void *, void *)
{
    std::string target, source;
    if (fault_due() || !native_path(replaced, &target) || !native_path(replacement, &source))
        return FALSE;
    if (backup)
        return fail(ERROR_INVALID_PARAMETER);  // not imitated
    struct stat seen;
    if (stat(target.c_str(), &seen) != 0)
        return fail(ERROR_FILE_NOT_FOUND);  // only a file that is there is replaced
    if (S_ISDIR(seen.st_mode))
        return fail(ERROR_ACCESS_DENIED);
    target = final_file(target);
    // the data first: a rename that reaches the disk before the data would
    // leave an empty file after a power cut
    if (!sync_file(source, O_NOFOLLOW))
        return fail(error_from_errno(errno));
    if (rename(source.c_str(), target.c_str()) != 0)
        return fail(error_from_errno(errno));
    sync_path(folder_of(target), O_DIRECTORY);  // replaced already: nothing to undo
    return TRUE;
}
