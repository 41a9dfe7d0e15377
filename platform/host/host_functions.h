// The record of a host that defines the calls of host_calls.h (HostRecord in
// platform/host.h). Only hosts and their tests see it; the layer reaches its
// host through the record alone.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"
#include "platform/host/host_calls.h"

// The record of a host that defines the calls above, with its own icon call
// (the icon is where the hosts differ most). Constant, so a record made with it
// is ready before any static initialiser runs.
constexpr HostRecord host_record(const char *name, void (*set_icon)(HMODULE, WORD))
{
    return HostRecord{
        name,
        host_now_ms,
        host_wait_input,
        host_sleep_ms,
        host_present,
        host_set_title,
        set_icon,
        host_clipboard_set,
        host_clipboard_get,
        host_instance_lock,
        host_publish_window_class,
        host_find_other_window,
        host_raise_other_window,
        host_raise_window,
        host_set_status,
        host_set_key_help,
        host_languages,
        host_tape_changed,
    };
}
