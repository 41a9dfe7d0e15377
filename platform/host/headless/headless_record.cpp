// The headless host's record, handed to the layer before main runs: the tests
// and the key-script tools have no main of their own to hand it over (GoogleTest
// brings one), and each links this host alone.
#include "platform/host/headless/headless.h"

namespace {

const HostRecord headless_host = {
    "headless",
    host_now_ms,
    host_wait_input,
    host_sleep_ms,
    host_present,
    host_set_title,
    headless_set_icon,
    host_clipboard_set,
    host_clipboard_get,
    host_instance_lock,
    host_publish_window_class,
    host_find_other_window,
    host_raise_other_window,
    host_raise_window,
    host_set_status,
    host_set_key_help,
};

[[maybe_unused]] const bool handed_over = platform_use_host(headless_host);

}  // namespace
