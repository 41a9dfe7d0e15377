// The desktop host's record: the SDL window, keyboard and clipboard, with the
// desktop calls that need no SDL (the clock, the instance server).
#include "platform/host/sdl/host_sdl.h"

const HostRecord sdl_host_record = {
    "SDL",
    host_now_ms,
    host_wait_input,
    host_sleep_ms,
    host_present,
    host_set_title,
    set_icon_resource,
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
