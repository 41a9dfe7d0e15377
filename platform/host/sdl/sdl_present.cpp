// The desktop window: SDL's plain software framebuffer holding the phone
// screen scaled by a whole factor (nearest neighbour, our own blit) above the
// drawn keypad. Only what changed is sent to the X server.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/host.h"
#include "platform/host/sdl/host_sdl.h"
#include "platform/gdi/font.h"
#include "platform/shell/screen.h"

namespace {

// Room kept for the window manager's title bar when choosing the factor.
const int decoration_allowance = 40;  // desktop pixels

SDL_Window *window = nullptr;
bool window_failed = false;
int scale = 0;
Surface canvas;                  // the whole window, desktop pixels, 0x00RRGGBB
std::vector<uint32_t> frame;     // the last frame presented, phone pixels
std::string title;

// Sends a rectangle of the canvas to the window.
void show_rect(int x, int y, int w, int h)
{
    SDL_Surface *s = SDL_GetWindowSurface(window);
    if (!s)
        return;
    w = std::min(w, std::min(s->w, canvas.width) - x);
    h = std::min(h, std::min(s->h, canvas.height) - y);
    if (w <= 0 || h <= 0)
        return;
    if (SDL_MUSTLOCK(s))
        SDL_LockSurface(s);
    const Uint32 format = s->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        for (int row = y; row < y + h; ++row) {
            const uint32_t *from = canvas.row(row) + x;
            uint32_t *to = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(s->pixels) + row * s->pitch) + x;
            for (int i = 0; i < w; ++i)
                to[i] = from[i] | 0xFF000000u;  // opaque even on a visual with alpha
        }
    } else {
        int bpp = s->format->BytesPerPixel;
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, canvas.row(y) + x, canvas.width * 4, format,
                          static_cast<uint8_t *>(s->pixels) + y * s->pitch + x * bpp, s->pitch);
    }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    SDL_Rect r{ x, y, w, h };
    SDL_UpdateWindowSurfaceRects(window, &r, 1);
}

bool make_window()
{
    if (window)
        return true;
    if (window_failed)
        return false;
    const int base_h = screen_height + keypad_height;
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(0, &area) != 0)
        area = SDL_Rect{ 0, 0, 0, 0 };
    scale = window_scale_for(area.w, area.h - decoration_allowance, screen_width, base_h);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              screen_width * scale, base_h * scale, SDL_WINDOW_SHOWN);
    if (!window) {
        // A program nobody can see or close would run on for ever: end it as if closed.
        std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
        window_failed = true;
        scale = 0;
        request_close();
        return false;
    }
    canvas.resize(screen_width * scale, base_h * scale, 0x00FFFFFF);
    frame.clear();  // nothing of an earlier window is on this one
    draw_keypad(canvas, screen_height * scale, scale);
    return true;
}

}  // namespace

int window_scale_for(int area_w, int area_h, int base_w, int base_h)
{
    if (base_w <= 0 || base_h <= 0)
        return 2;
    return std::max(2, std::min(area_w / base_w, area_h / base_h));
}

void scale_frame(const uint32_t *src, int width, int height, int scale, Surface &dest, int x, int y)
{
    const int w = scale > 0 && x >= 0 ? std::min(width, (dest.width - x) / scale) : 0;  // whole blocks that fit
    if (w <= 0)
        return;
    for (int sy = 0; sy < height; ++sy) {
        int dy = y + sy * scale;
        if (dy < 0 || dy + scale > dest.height)
            continue;
        uint32_t *first = dest.row(dy) + x;
        const uint32_t *line = src + static_cast<size_t>(sy) * width;
        for (int sx = 0; sx < w; ++sx)
            std::fill_n(first + sx * scale, scale, line[sx]);
        for (int k = 1; k < scale; ++k)  // the other rows of the band are copies of the first
            std::memcpy(dest.row(dy + k) + x, first, static_cast<size_t>(w) * scale * 4);
    }
}

bool sdl_host_start()
{
    // The plain software framebuffer: an accelerated surface costs tens of
    // milliseconds and megabytes before the first frame, for a 176 x 220 picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window's close button is the program's own close request, not SDL_QUIT.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The first click on an unfocused window already presses a key.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A desktop program, not a game: the screen saver and the compositor stay on.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // fontconfig takes milliseconds to start; the first paint needs it, and
    // opening the display mostly waits on the X server, so both go at once.
    font_prepare_in_background();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "cannot open the display: %s\n", SDL_GetError());
        return false;
    }
    start_events();
    return true;
}

void sdl_host_stop()
{
    stop_instance_server();
    if (window)
        SDL_DestroyWindow(window);
    window = nullptr;
    window_failed = false;
    scale = 0;
    SDL_Quit();
}

int window_scale() { return scale; }
SDL_Window *host_window() { return window; }

void host_present(const uint32_t *pixels, int width, int height)
{
    if (width != screen_width || height != screen_height)
        return;
    const bool first = !window;
    if (!make_window())
        return;
    const size_t count = static_cast<size_t>(width) * height;
    int first_row = 0, last = height - 1;
    if (frame.size() == count) {  // only the rows that differ from the last frame
        while (first_row <= last && std::memcmp(&frame[first_row * width], pixels + first_row * width, width * 4) == 0)
            ++first_row;
        while (last >= first_row && std::memcmp(&frame[last * width], pixels + last * width, width * 4) == 0)
            --last;
        if (first_row > last)
            return;
    }
    frame.assign(pixels, pixels + count);
    scale_frame(pixels + first_row * width, width, last - first_row + 1, scale, canvas, 0, first_row * scale);
    if (first) {  // the keypad too, without waiting for the window to be exposed
        show_rect(0, 0, canvas.width, canvas.height);
        show_window_icon(window);  // after the first frame: nothing on screen waits for it
    } else {
        show_rect(0, first_row * scale, width * scale, (last - first_row + 1) * scale);
    }
}

void refresh_keypad()
{
    if (!window)
        return;
    draw_keypad(canvas, screen_height * scale, scale);
    show_rect(0, screen_height * scale, canvas.width, keypad_height * scale);
}

void refresh_window()
{
    if (window)
        show_rect(0, 0, canvas.width, canvas.height);
}

void host_set_title(const std::string &text)
{
    title = text;
    if (window)
        SDL_SetWindowTitle(window, title.c_str());
}

void host_raise_window()
{
    if (!window)
        return;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
    // Without a window manager nobody else gives the window the keyboard.
    SDL_SetWindowInputFocus(window);
}
