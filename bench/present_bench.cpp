// Benchmarks of the desktop host's present path, what a key costs between the
// layer's composed screen and the window: the drawn key going down and up, the
// changed rows found, scaled and sent. SDL runs on its dummy video driver (a
// software window in memory), so no display is needed; the argument is the
// window's factor. Frames are phone screens that differ where a digit, a layer
// change and an opened popup change the calculator's screen.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/host.h"
#include "platform/host/sdl/host_sdl.h"
#include "platform/user/input.h"

namespace {

const int digit_top = 20, digit_bottom = 46, digit_left = 120;  // the number's cells
const int picture_top = 45, picture_bottom = 198;               // the keypad picture
const int popup_top = 60, popup_right = 120;                    // an opened popup

using Frame = std::vector<uint32_t>;

Frame plain_frame()
{
    Frame f(static_cast<size_t>(screen_width) * screen_height, 0x00D2DDF2);
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            if ((x * 7 + y * 3) % 11 == 0)
                f[static_cast<size_t>(y) * screen_width + x] = 0x00202020;  // something to compare
    return f;
}

Frame changed(const Frame &from, int top, int bottom, int left, int right, uint32_t colour)
{
    Frame f = from;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; x += 2)
            f[static_cast<size_t>(y) * screen_width + x] = colour;
    return f;
}

// The window at the factor asked for, showing the plain frame.
void open_window(int factor, const Frame &first)
{
    static bool started = false;
    if (!started) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        use_work_area(3840, 2160);  // room for factor 5 with the keypad under the screen
        started = sdl_host_start();
    }
    host_present(first.data(), screen_width, screen_height);
    window_resized(screen_width * factor, frame_height() * factor);
    host_present(first.data(), screen_width, screen_height);
}

// One key as the host's event path handles it: the drawn key goes down, the
// frame changes, the key comes up and is sent before the host waits again.
void key(unsigned vk, const Frame &after)
{
    if (keypad_set_pressed(vk, true))
        refresh_key(vk);
    host_present(after.data(), screen_width, screen_height);
    if (keypad_set_pressed(vk, false))
        refresh_key(vk);
    flush_keypad();
}

void BM_PresentDigit(benchmark::State &state)
{
    Frame a = plain_frame(),
          b = changed(a, digit_top, digit_bottom, digit_left, screen_width, 0x00000000);
    open_window(static_cast<int>(state.range(0)), a);
    bool flip = false;
    for (auto _ : state) {
        key('5', flip ? a : b);
        flip = !flip;
    }
}
BENCHMARK(BM_PresentDigit)->Arg(2)->Arg(3)->Arg(5);

void BM_PresentLayerChange(benchmark::State &state)
{
    Frame a = plain_frame(),
          b = changed(a, picture_top, picture_bottom, 0, screen_width, 0x001020A0);
    open_window(static_cast<int>(state.range(0)), a);
    bool flip = false;
    for (auto _ : state) {
        key(flip ? VK_TTALK : VK_TRIGHT, flip ? a : b);
        flip = !flip;
    }
}
BENCHMARK(BM_PresentLayerChange)->Arg(2)->Arg(3)->Arg(5);

void BM_PresentPopup(benchmark::State &state)
{
    Frame a = plain_frame(), b = changed(a, popup_top, picture_bottom, 0, popup_right, 0x00FFFFFF);
    open_window(static_cast<int>(state.range(0)), a);
    bool flip = false;
    for (auto _ : state) {
        key(flip ? VK_TBACK : VK_TSOFT1, flip ? a : b);
        flip = !flip;
    }
}
BENCHMARK(BM_PresentPopup)->Arg(2)->Arg(3)->Arg(5);

// The pointer moving from key to key of the drawn keypad: tooltips.
void BM_HoverTooltip(benchmark::State &state)
{
    Frame a = plain_frame();
    open_window(static_cast<int>(state.range(0)), a);
    keypad_set_help('1', u"Клавиша 1: цифра 1");
    keypad_set_help('2', u"Клавиша 2: цифра 2");
    bool flip = false;
    const int factor = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RECT before = keypad_tooltip_area(factor);
        if (keypad_set_hover(flip ? '1' : '2'))
            refresh_tooltip(before);
        flush_keypad();
        flip = !flip;
    }
}
BENCHMARK(BM_HoverTooltip)->Arg(2)->Arg(3);

}  // namespace

BENCHMARK_MAIN();
