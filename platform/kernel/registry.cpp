// The registry as a file store: <config>/calculator/registry/ holds a folder
// per root key (HKEY_LOCAL_MACHINE, ...) and below it a folder per subkey; a
// value is a file named after it, holding its type (4 bytes, little-endian)
// then its data. A value is replaced atomically (temporary file, fsync,
// rename); the temporary file of a writer that died is removed by the next
// write of the same value. Names are plain: no empty part, no "." or "..", no '/'.
// Not imitated: enumeration, security, volatile keys, the default value.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/kernel/registry.h"
#include "platform/platform_setup.h"
#include "platform/regular_file.h"
#include "platform/reset_hook.h"
#include "platform/temporary_file.h"
#include "platform/utf.h"

#define ERROR_INVALID_DATA 13L
#define ERROR_KEY_DELETED 1018L

namespace {

const size_t largest_value = 1 << 20;  // bytes; a bigger file is not a value of ours
const char temp_prefix[] = ".tmp-";    // temporary files; no value may be named so

std::map<HKEY, std::vector<std::string>> keys;  // open keys: their folder parts below the root
uintptr_t next_key = 0x40000010;

const char *root_folder(HKEY key)
{
    switch (reinterpret_cast<uintptr_t>(key)) {
    case 0x80000000: return "HKEY_CLASSES_ROOT";
    case 0x80000001: return "HKEY_CURRENT_USER";
    case 0x80000002: return "HKEY_LOCAL_MACHINE";
    case 0x80000003: return "HKEY_USERS";
    default: return nullptr;
    }
}

bool key_parts(HKEY key, std::vector<std::string> *parts)
{
    if (const char *root = root_folder(key)) {
        *parts = {root};
        return true;
    }
    auto it = keys.find(key);
    if (it == keys.end())
        return false;
    *parts = it->second;
    return true;
}

bool plain_name(const std::string &name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool plain_value_name(LPCWSTR name, std::string *out)
{
    if (!name)
        return false;
    *out = utf8_from_wide(name);
    return plain_name(*out) && out->find('\\') == std::string::npos &&
           out->compare(0, sizeof temp_prefix - 1, temp_prefix) != 0;
}

// Subkeys are written with '\', as on the phone.
bool split_subkey(LPCWSTR subkey, std::vector<std::string> *parts)
{
    if (!subkey || !subkey[0])
        return true;
    std::string path = utf8_from_wide(subkey);
    size_t start = 0;
    for (;;) {
        size_t end = path.find('\\', start);
        std::string part =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!plain_name(part))
            return false;
        parts->push_back(part);
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

std::string folder_of(const std::vector<std::string> &parts)
{
    std::string folder = platform_registry_root();
    for (const std::string &p : parts)
        folder += p + '/';
    return folder;
}

bool is_folder(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

HKEY new_key(const std::vector<std::string> &parts)
{
    HKEY h = reinterpret_cast<HKEY>(next_key);
    next_key += 0x10;
    keys[h] = parts;
    return h;
}

// Where every call on a key starts: the tests' fault switch, then the key's
// folder parts; an error code or ERROR_SUCCESS.
LONG key_call(HKEY key, std::vector<std::string> *parts)
{
    if (platform_fault_due(PlatformFault::RegistryCall))
        return ERROR_ACCESS_DENIED;
    return key_parts(key, parts) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// The key's folder and the parts to open below it; an error code or ERROR_SUCCESS.
LONG resolve(HKEY key, LPCWSTR subkey, std::vector<std::string> *parts)
{
    if (LONG error = key_call(key, parts))
        return error;
    if (!split_subkey(subkey, parts))
        return ERROR_INVALID_PARAMETER;
    if (platform_registry_root().empty())
        return ERROR_PATH_NOT_FOUND;  // no home folder to keep a store in
    return ERROR_SUCCESS;
}

}  // namespace

static void reset_registry() { keys.clear(); }
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_registry);

LONG RegOpenKeyExW(HKEY key, LPCWSTR subkey, DWORD, DWORD, HKEY *result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::vector<std::string> parts;
    if (LONG error = resolve(key, subkey, &parts))
        return error;
    if (!is_folder(folder_of(parts)))
        return ERROR_FILE_NOT_FOUND;
    *result = new_key(parts);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subkey, DWORD, LPWSTR, DWORD, DWORD, void *, HKEY *result,
                     DWORD *disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::vector<std::string> parts;
    if (LONG error = resolve(key, subkey, &parts))
        return error;
    std::string folder = folder_of(parts);
    bool existed = is_folder(folder);
    if (!existed && (!make_folder_path(folder) || !is_folder(folder)))
        return ERROR_ACCESS_DENIED;
    if (disposition)
        *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = new_key(parts);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR name, DWORD *, DWORD *type, BYTE *data, DWORD *size)
{
    std::vector<std::string> parts;
    if (LONG error = key_call(key, &parts))
        return error;
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    std::string value;
    if (!plain_value_name(name, &value))
        return ERROR_FILE_NOT_FOUND;  // no such name can be stored
    int fd = open_regular_file((folder_of(parts) + value).c_str(), O_RDONLY, 0);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    std::string bytes;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            bytes.append(chunk, static_cast<size_t>(n));
        if (bytes.size() > largest_value + 4)
            break;
    }
    close(fd);
    if (n < 0)
        return ERROR_ACCESS_DENIED;
    if (bytes.size() < 4 || bytes.size() > largest_value + 4)
        return ERROR_INVALID_DATA;  // not a value this store wrote
    DWORD stored_type = static_cast<BYTE>(bytes[0]) | static_cast<BYTE>(bytes[1]) << 8 |
                        static_cast<BYTE>(bytes[2]) << 16 |
                        static_cast<DWORD>(static_cast<BYTE>(bytes[3])) << 24;
    DWORD length = static_cast<DWORD>(bytes.size() - 4);
    if (type)
        *type = stored_type;
    if (!data) {
        if (size)
            *size = length;
        return ERROR_SUCCESS;
    }
    if (length > *size) {
        *size = length;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, bytes.data() + 4, length);
    *size = length;
    return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE *data, DWORD size)
{
    std::vector<std::string> parts;
    if (LONG error = key_call(key, &parts))
        return error;
    std::string value;
    if (!plain_value_name(name, &value) || (!data && size) || size > largest_value)
        return ERROR_INVALID_PARAMETER;
    std::string folder = folder_of(parts);
    if (!is_folder(folder))
        return ERROR_KEY_DELETED;
    std::string bytes;
    for (int i = 0; i < 4; i++)
        bytes += static_cast<char>((type >> (8 * i)) & 0xFF);
    if (size)
        bytes.append(reinterpret_cast<const char *>(data), size);

    const std::string prefix = temp_prefix + value + ".";
    remove_temporary_leftovers(folder, prefix, "");
    std::string temp;
    int fd = make_temporary_file(folder, prefix, "", &temp);
    if (fd < 0)
        return ERROR_ACCESS_DENIED;
    // the lock is held until the rename, so that no cleanup takes the file meanwhile
    if (!write_whole(fd, bytes.data(), bytes.size()) || fsync(fd) != 0) {
        unlink(temp.c_str());
        close(fd);
        return ERROR_WRITE_FAULT;
    }
    if (platform_fault_due(PlatformFault::AtomicRename)) {
        close(fd);
        return ERROR_WRITE_FAULT;  // as a crash here would: the temporary file stays behind
    }
    bool renamed = rename(temp.c_str(), (folder + value).c_str()) == 0;
    if (!renamed)
        unlink(temp.c_str());
    if (close(fd) != 0 || !renamed)
        return ERROR_WRITE_FAULT;
    sync_folder(folder);
    return ERROR_SUCCESS;
}

LONG RegDeleteValueW(HKEY key, LPCWSTR name)
{
    std::vector<std::string> parts;
    if (LONG error = key_call(key, &parts))
        return error;
    std::string value;
    if (!plain_value_name(name, &value))
        return ERROR_FILE_NOT_FOUND;
    if (unlink((folder_of(parts) + value).c_str()) != 0)
        return errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    if (root_folder(key))
        return ERROR_SUCCESS;
    return keys.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

DWORD registry_store_folder(LPWSTR buffer, DWORD cells)
{
    std::u16string folder = wide_from_utf8(platform_registry_root());
    if (buffer && cells > 0) {
        size_t n = std::min<size_t>(folder.size(), cells - 1);
        std::copy_n(folder.data(), n, buffer);
        buffer[n] = 0;
    }
    return static_cast<DWORD>(folder.size());
}
