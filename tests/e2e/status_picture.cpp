// Draws the desktop frame's status line as the SDL host draws it, for the
// scripts that compare it with the window: status_picture TEXT SCALE OUT.ppm
#include <cstdio>
#include <cstdlib>

#include "platform/host/sdl/host_sdl.h"
#include "platform/kernel/utf.h"

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: status_picture TEXT SCALE OUT.ppm\n");
        return 2;
    }
    int scale = std::atoi(argv[2]);
    if (scale < 1 || scale > 16)
        return 2;
    Surface s;
    s.resize(screen_width * scale, status_height * scale);
    draw_status(s, 0, scale, wide_from_utf8(argv[1]));
    FILE *out = std::fopen(argv[3], "wb");
    if (!out)
        return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", s.width, s.height);
    for (uint32_t p : s.pixels) {
        unsigned char rgb[3] = { static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                 static_cast<unsigned char>(p) };
        std::fwrite(rgb, 1, 3, out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
