// Prints where the desktop host draws its keypad, for the test scripts that
// click it: "screen W H S" (phone pixels: the screen, the status line's height
// under it), then "VK X Y W H" per key, in phone pixels from the keypad's
// top-left. Window pixels are these times the factor.
#include <cstdio>

#include "platform/host/sdl/host_sdl.h"
#include "platform/screen_geometry.h"

int main()
{
    std::printf("screen %d %d %d\n%s", screen_width, screen_height, status_height,
                keypad_layout_text().c_str());
    return 0;
}
