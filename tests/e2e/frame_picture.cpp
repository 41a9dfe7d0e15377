// Draws the desktop frame under the phone screen (the status line, the drawn
// keypad with some keys held) as the SDL host draws it whole, for the scripts
// that compare it with the window:
//     frame_picture SCALE OUT.ppm STATUS [HELD_VK...]
// With STATUS alone (no keys) and --status-only first, just the status line.
// With --tape-only, the tape's column HEIGHT phone pixels high holding the
// lines, its control labelled LABEL:
//     frame_picture --tape-only SCALE OUT.ppm HEIGHT LABEL [LINE...]
// With --tape-box, where a window of W x H shows the frame with the tape, as
// "FACTOR TAPE_X TAPE_Y TAPE_HEIGHT SCREEN_X SCREEN_Y" (the tape's height in
// phone pixels, the rest in window pixels):
//     frame_picture --tape-box W H
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/desktop/desktop_frame.h"
#include "platform/host/desktop/tape_column.h"
#include "platform/host/host_functions.h"
#include "platform/host/sdl/host_sdl.h"
#include "platform/utf.h"
#include "platform/winapi.h"

namespace {

int write_ppm(const Surface &s, const char *path)
{
    FILE *out = std::fopen(path, "wb");
    if (!out)
        return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", s.width, s.height);
    for (uint32_t p : s.pixels) {
        unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

int tape_picture(int argc, char **argv)
{
    int scale = argc > 4 ? std::atoi(argv[1]) : 0, height = argc > 4 ? std::atoi(argv[3]) : 0;
    // the layer keeps the lines and tells a host: this program's own, which shows nothing
    static const HostRecord record = host_record("picture", [](HMODULE, WORD) {});
    if (scale < 1 || scale > 16 || height < 1 || height > 4096 || !platform_use_host(record))
        return 2;
    set_desktop_tape_clear_label(wide_from_utf8(argv[4]).c_str());
    for (int i = 5; i < argc; ++i)
        add_desktop_tape_line(wide_from_utf8(argv[i]).c_str());
    tape_column_lines_changed();
    Surface s;
    s.resize(tape_column_width * scale, height * scale);
    draw_tape_column(s, 0, 0, height, scale);
    return write_ppm(s, argv[2]);
}

int tape_box(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    frame_show_tape(true);
    const FramePlace place = frame_place(frame_fit(std::atoi(argv[1]), std::atoi(argv[2])),
                                         std::atoi(argv[1]), std::atoi(argv[2]));
    const FrameBox tape = frame_piece_at(place, FrameTape);
    const FrameBox screen = frame_piece_at(place, FrameScreen);
    std::printf("%d %d %d %d %d %d\n", place.choice.factor, tape.x, tape.y,
                frame_piece_box(place.choice.arrangement, FrameTape).h, screen.x, screen.y);
    return tape.w > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--tape-only") == 0)
        return tape_picture(argc - 1, argv + 1);
    if (argc > 1 && std::strcmp(argv[1], "--tape-box") == 0)
        return tape_box(argc - 1, argv + 1);
    bool status_only = argc > 1 && std::strcmp(argv[1], "--status-only") == 0;
    if (status_only) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: frame_picture [--status-only] SCALE OUT.ppm STATUS [HELD_VK...]\n");
        return 2;
    }
    int scale = std::atoi(argv[1]);
    if (scale < 1 || scale > 16)
        return 2;
    for (int i = 4; i < argc; ++i)
        keypad_set_pressed(static_cast<unsigned>(std::atoi(argv[i])), true);
    Surface s;
    s.resize(screen_width * scale,
             (status_only ? status_height : status_height + keypad_height) * scale);
    draw_status(s, 0, scale, wide_from_utf8(argv[3]));
    if (!status_only)
        draw_keypad(s, status_height * scale, scale);
    return write_ppm(s, argv[2]);
}
