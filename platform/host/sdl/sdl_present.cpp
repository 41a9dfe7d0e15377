// The desktop window: SDL's plain software framebuffer holding the phone
// screen scaled by a whole factor (nearest neighbour, our own blit) above the
// status line and the drawn keypad. The window may be resized; it snaps to
// whole factors, and the factor is remembered for the next start. Only what
// changed is sent to the X server.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include <sys/stat.h>

#include "platform/host.h"
#include "platform/host/sdl/host_sdl.h"
#include "platform/gdi/font.h"
#include "platform/kernel/utf.h"
#include "platform/shell/screen.h"

namespace {

// Room kept for the window manager's title bar when choosing the factor.
const int decoration_allowance = 40;  // desktop pixels

const uint32_t frame_margin = 0x00303438;  // what shows beyond the frame when the window is larger

SDL_Window *window = nullptr;
bool window_failed = false;
int scale = 0;
Surface canvas;                  // the whole window, desktop pixels, 0x00RRGGBB
std::vector<uint32_t> frame;     // the last frame presented, phone pixels
std::string title;
std::u16string status;           // the status line's text
bool unused_key_shown = false;   // the status line names a key that pressed nothing

// Where the factor of the last run is kept: <config>/calculator/window-scale,
// beside the settings store.
std::string scale_file()
{
    const char *config = std::getenv("XDG_CONFIG_HOME");
    const char *home = std::getenv("HOME");
    std::string folder = config && *config == '/' ? config : home && *home ? std::string(home) + "/.config" : "";
    return folder.empty() ? folder : folder + "/calculator/window-scale";
}

int remembered_scale()
{
    std::string path = scale_file();
    if (path.empty())
        return 0;
    std::ifstream in(path);
    int value = 0;
    return in >> value && value >= 1 && value <= 64 ? value : 0;
}

// Written beside the old value and renamed over it: a crash leaves one or the other.
void remember_scale(int value)
{
    std::string path = scale_file();
    if (path.empty() || value == remembered_scale())
        return;
    std::string folder = path.substr(0, path.rfind('/'));
    mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);  // the configuration folder, if new
    mkdir(folder.c_str(), 0700);
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out)
            return;
        out << value << '\n';
        if (!out.flush())
            return;
    }
    std::rename(tmp.c_str(), path.c_str());
}

// Draws everything but the phone screen for the canvas' factor.
void draw_frame_parts()
{
    draw_status(canvas, screen_height * scale, scale, status);
    draw_keypad(canvas, (screen_height + status_height) * scale, scale);
}

// The canvas for a window of w x h desktop pixels: the frame at the factor
// top-left, the margin beyond it, the last frame scaled again.
void lay_out(int w, int h)
{
    canvas.resize(w, h, frame_margin);
    if (frame.size() == static_cast<size_t>(screen_width) * screen_height)
        scale_frame(frame.data(), screen_width, screen_height, scale, canvas, 0, 0);
    else
        std::fill_n(canvas.pixels.begin(), std::min<size_t>(canvas.pixels.size(),
                    static_cast<size_t>(w) * screen_height * scale), 0x00FFFFFFu);
    draw_frame_parts();
}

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
    const int base_h = frame_height();
    // the screen the pointer is on: where the user is looking
    int display = 0, px = 0, py = 0;
    SDL_GetGlobalMouseState(&px, &py);
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) == 0 && px >= b.x && py >= b.y && px < b.x + b.w && py < b.y + b.h)
            display = i;
    }
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(display, &area) != 0)
        area = SDL_Rect{ 0, 0, 0, 0 };
    int fits = window_scale_for(area.w, area.h - decoration_allowance, screen_width, base_h);
    int wanted = remembered_scale();
    scale = wanted && wanted <= fits ? wanted : fits;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display), screen_width * scale, base_h * scale,
                              SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        // A program nobody can see or close would run on for ever: end it as if closed.
        std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
        window_failed = true;
        scale = 0;
        request_close();
        return false;
    }
    SDL_SetWindowMinimumSize(window, screen_width, base_h);  // never below 1x
    canvas.resize(screen_width * scale, base_h * scale, 0x00FFFFFF);
    frame.clear();  // nothing of an earlier window is on this one
    draw_frame_parts();
    return true;
}

}  // namespace

int window_scale_for(int area_w, int area_h, int base_w, int base_h)
{
    if (base_w <= 0 || base_h <= 0)
        return 1;
    return std::max(1, std::min(area_w / base_w, area_h / base_h));
}

void window_resized(int w, int h)
{
    if (!window || w <= 0 || h <= 0)
        return;
    int snapped = window_scale_for(w, h, screen_width, frame_height());
    int snap_w = screen_width * snapped, snap_h = frame_height() * snapped;
    if (snapped != scale) {
        scale = snapped;
        remember_scale(scale);
    }
    // a window manager may keep its own size (tiling, maximised): the frame
    // then stands top-left and the rest is margin, never unpainted
    if (w != snap_w || h != snap_h)
        SDL_SetWindowSize(window, snap_w, snap_h);
    lay_out(w, h);
    show_rect(0, 0, canvas.width, canvas.height);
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
    const int top = (screen_height + status_height) * scale;
    draw_keypad(canvas, top, scale);
    show_rect(0, top, screen_width * scale, keypad_height * scale);
}

void host_set_status(const std::string &text)
{
    status = wide_from_utf8(text);
    unused_key_shown = false;
    if (!window)
        return;
    draw_status(canvas, screen_height * scale, scale, status);
    show_rect(0, screen_height * scale, screen_width * scale, status_height * scale);
}

void forget_unused_key()
{
    if (!unused_key_shown || !window)
        return;
    unused_key_shown = false;
    draw_status(canvas, screen_height * scale, scale, status);
    show_rect(0, screen_height * scale, screen_width * scale, status_height * scale);
}

void show_unused_key(const char *name)
{
    if (!window || !name || !*name)
        return;
    unused_key_shown = true;
    std::u16string shown = status;
    if (!shown.empty())
        shown += u"   ";
    shown += wide_from_utf8(name) + u" \u043D\u0435 \u0434\u0435\u0439\u0441\u0442\u0432\u0443\u0435\u0442";  // " не действует"
    draw_status(canvas, screen_height * scale, scale, shown);
    show_rect(0, screen_height * scale, screen_width * scale, status_height * scale);
}

void host_set_key_help(unsigned vk, const std::string &text)
{
    keypad_set_help(vk, wide_from_utf8(text));
    if (keypad_hovered() == vk)
        refresh_keypad();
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
