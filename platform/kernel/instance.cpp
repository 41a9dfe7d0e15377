// Named mutexes as per-user locks that die with their process: the first
// CreateMutexW of a name takes the host's instance lock; a name that this or
// another process holds gives ERROR_ALREADY_EXISTS. Not imitated: waiting on,
// owning or releasing a mutex (the program only tests for existence).
#include <map>
#include <string>

#include "platform/host.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/instance.h"
#include "platform/reset_hook.h"
#include "platform/utf.h"

namespace {

struct MutexHandle {
    std::string name;  // "" for an unnamed mutex
    bool ours;         // counts in open_count: this process made or holds the name
};
std::map<HANDLE, MutexHandle> handles;
std::map<std::string, int> open_count;  // open handles of ours per name
std::map<std::string, bool> locked;     // names whose host lock this process took
uintptr_t next_handle = 0x30000010;

HANDLE new_handle(const std::string &name, bool ours)
{
    HANDLE h = reinterpret_cast<HANDLE>(next_handle);
    next_handle += 0x10;
    handles[h] = {name, ours};
    if (ours && !name.empty())
        open_count[name]++;
    return h;
}

}  // namespace

HANDLE CreateMutexW(void *, BOOL, LPCWSTR name)
{
    if (!name || !name[0]) {
        SetLastError(ERROR_SUCCESS);
        return new_handle(std::string(), true);
    }
    std::string key = utf8_from_wide(name);
    if (open_count[key] > 0) {
        SetLastError(ERROR_ALREADY_EXISTS);  // this process has it open already
        return new_handle(key, true);
    }
    // The host lock stays with the process once taken, as a lock on a file
    // held open would; a later start of ours finds the name free again.
    if (locked[key] || host().instance_lock(key)) {
        locked[key] = true;
        SetLastError(ERROR_SUCCESS);
        return new_handle(key, true);
    }
    SetLastError(ERROR_ALREADY_EXISTS);  // another process holds it
    return new_handle(key, false);
}

bool close_mutex_handle(HANDLE handle)
{
    auto it = handles.find(handle);
    if (it == handles.end())
        return false;
    if (it->second.ours && !it->second.name.empty())
        open_count[it->second.name]--;
    handles.erase(it);
    return true;
}

static void reset_instance()
{
    handles.clear();
    open_count.clear();
    locked.clear();
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_instance);
