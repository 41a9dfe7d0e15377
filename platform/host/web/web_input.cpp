// The page's inputs as the host hands them on: the page queues each as one
// number, kind | data << 8, so that its queue holds plain integers.
#include "platform/host/web/web_host.h"

HostInput web_input_from_packed(int kind, unsigned data)
{
    HostInput in{static_cast<HostInputKind>(kind), data, static_cast<char16_t>(data)};
    if (kind == HostKeyDown || kind == HostKeyUp) {  // a key, and what the layout typed with it
        in.key = data & 0xFF;
        in.ch = static_cast<char16_t>(data >> 8);
    }
    if (kind == HostPointerMove || kind == HostPointerDown || kind == HostPointerUp) {
        in.key = 0;
        in.ch = 0;
        in.x = static_cast<int>(data & 0x7FF);
        in.y = static_cast<int>((data >> 11) & 0x7FF);
    }
    return in;
}
