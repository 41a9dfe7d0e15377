// The desktop host's record: the SDL window, keyboard and clipboard, with the
// desktop calls that need no SDL (the clock, the instance server).
#include "platform/host/sdl/host_sdl.h"

const HostRecord sdl_host_record = host_record("SDL", set_icon_resource);
