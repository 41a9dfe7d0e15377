// The host the layer calls, as the program's main handed it over; checked
// whole at the hand-over, so that a host lacking a call is refused at start
// instead of failing the first time the program needs that call.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/host.h"

namespace {

const HostRecord *current = nullptr;

// The calls of the record that are not there, in its order.
std::vector<const char *> missing_calls(const HostRecord &h)
{
    std::vector<const char *> missing;
    auto need = [&](const void *call, const char *name) {
        if (!call)
            missing.push_back(name);
    };
    need(reinterpret_cast<const void *>(h.now_ms), "now_ms");
    need(reinterpret_cast<const void *>(h.wait_input), "wait_input");
    need(reinterpret_cast<const void *>(h.sleep_ms), "sleep_ms");
    need(reinterpret_cast<const void *>(h.present), "present");
    need(reinterpret_cast<const void *>(h.set_title), "set_title");
    need(reinterpret_cast<const void *>(h.set_icon), "set_icon");
    need(reinterpret_cast<const void *>(h.clipboard_set), "clipboard_set");
    need(reinterpret_cast<const void *>(h.clipboard_get), "clipboard_get");
    need(reinterpret_cast<const void *>(h.instance_lock), "instance_lock");
    need(reinterpret_cast<const void *>(h.publish_window_class), "publish_window_class");
    need(reinterpret_cast<const void *>(h.find_other_window), "find_other_window");
    need(reinterpret_cast<const void *>(h.raise_other_window), "raise_other_window");
    need(reinterpret_cast<const void *>(h.raise_window), "raise_window");
    need(reinterpret_cast<const void *>(h.set_status), "set_status");
    need(reinterpret_cast<const void *>(h.set_key_help), "set_key_help");
    need(reinterpret_cast<const void *>(h.languages), "languages");
    need(reinterpret_cast<const void *>(h.tape_changed), "tape_changed");
    return missing;
}

}  // namespace

bool platform_use_host(const HostRecord &record)
{
    const char *name = record.name && *record.name ? record.name : "(unnamed)";
    std::vector<const char *> missing = missing_calls(record);
    for (const char *call : missing)
        std::fprintf(stderr, "platform: the %s host lacks the call %s; it cannot be used\n", name,
                     call);
    if (missing.empty())
        current = &record;
    return missing.empty();
}

bool host_handed_over() { return current != nullptr; }

const HostRecord &host()
{
    if (!current) {
        std::fprintf(stderr, "platform: called before the program handed over a host\n");
        std::abort();
    }
    return *current;
}
