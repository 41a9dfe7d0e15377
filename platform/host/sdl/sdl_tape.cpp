// The tape beside the screen: the window has no column for it yet, so its
// lines stay in the layer until the frame draws them.
#include "platform/host/sdl/host_sdl.h"

void host_tape_changed() {}
