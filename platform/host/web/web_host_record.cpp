// The web host's record. The page has its own icon and is one copy per
// browser profile, so the icon and the single-instance calls do nothing here.
#include "platform/host/web/web_host.h"

namespace {

void keep_page_icon(HMODULE, WORD) {}

}  // namespace

const HostRecord web_host_record = {
    "web",
    host_now_ms,
    host_wait_input,
    host_sleep_ms,
    host_present,
    host_set_title,
    keep_page_icon,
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
