// The desktop window: SDL's plain software framebuffer holding the desktop
// frame (desktop_frame.h: the phone screen scaled by a whole factor, nearest
// neighbour, our own blit, with the status line and the drawn keypad under
// it or beside it). The window may be resized; it snaps to whole factors, and
// the factor is remembered for the next start. A size the window manager
// keeps (maximised, full screen, tiled) gets the largest factor that fits,
// centred, every other pixel in the frame's colour.
//
// A frame costs what its change costs: the rectangles of the phone screen that
// differ from the last frame are scaled straight into the window's surface, a
// row at a time (one scaled row built, the factor's other rows copied), and
// sent first; a key of the drawn keypad that changed is drawn alone (straight
// into the window's surface when it has the keypad's pixel format) and sent
// after the screen. The status line and the keypad are drawn a band of rows at
// a time and put straight into the window's surface, which is their only whole
// copy (a second one would cost 0.5 MiB at 2x, 3.5 MiB at 5x). Nothing is
// allocated per frame.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host.h"
#include "platform/host/desktop/desktop_frame.h"
#include "platform/host/desktop/tape_column.h"
#include "platform/host/sdl/host_sdl.h"
#include "platform/platform_setup.h"
#include "platform/screen_geometry.h"
#include "platform/text_drawing.h"
#include "platform/utf.h"

namespace {

// Room kept for the window manager's title bar until its frame's size is known.
const int decoration_allowance = 40;  // desktop pixels

const int max_damage = 8;  // rectangles of one frame sent at once; more are merged

SDL_Window *window = nullptr;
bool window_failed = false;
int scale = 0;
int arrangement = FrameUnder;    // of the frame's pieces (desktop_frame.h)
int window_w = 0, window_h = 0;  // the surface's size the frame was laid out for
FramePlace place{};              // where the frame stands in it, centred
bool border_checked = false;     // the window with the manager's frame was seen inside the screen
int minimum_arrangement = -1;    // the arrangement whose 1x size the window's minimum is
bool settle_pending = false;     // the window's size changed: its snap waits for the manager
Uint64 settle_at = 0;            // SDL_GetTicks64() when it is looked at
const Uint32 settle_delay_ms = 150;
Uint32 settle_wake = static_cast<Uint32>(-1);  // the event that wakes the host's wait for it
int refused_w = 0, refused_h = 0;  // a size the window kept after a snap was asked: not asked again
Surface band;                      // rows of the status line and keypad being drawn, 0x00RRGGBB
const int band_rows = 32;          // phone pixels: a key and its tooltip fit in one band
std::vector<uint32_t> frame;       // the last frame presented, phone pixels
std::vector<uint32_t> row_buffer;  // one scaled row of the screen, in the surface's format
std::string title;
std::u16string status;          // the status line's text
std::u16string status_shown;    // what the status line shows: the text, or a key's complaint
bool unused_key_shown = false;  // the status line names a key that pressed nothing
RECT keypad_damage[4];          // to draw and send, keypad pixels at the factor
int keypad_damage_count = 0;
Surface tape_band;          // rows of the tape's column being drawn
bool tape_damaged = false;  // its lines changed since it was drawn

// The frame at factor 1 in its arrangement, and where its pieces stand.
int frame_w() { return frame_size(arrangement).w; }
int frame_h() { return frame_size(arrangement).h; }
// Where place puts the pieces a key repaints: asked of it once per lay-out, not
// at every rectangle (each answer lays the frame out).
FrameBox screen_box{}, status_box{}, keypad_box{};
void set_place(const FramePlace &p)
{
    place = p;
    screen_box = frame_piece_at(place, FrameScreen);
    status_box = frame_piece_at(place, FrameStatus);
    keypad_box = frame_piece_at(place, FrameKeypad);
}
int origin_x() { return screen_box.x; }
int origin_y() { return screen_box.y; }
int status_x() { return status_box.x; }
int status_y() { return status_box.y; }
int keypad_x() { return keypad_box.x; }
int keypad_y() { return keypad_box.y; }

SDL_Rect work_area_override{0, 0, 0, 0};  // for benchmarks: a screen of their own size

// The usable area of the screen the window is on; false when it is not known.
bool window_work_area(SDL_Rect *area)
{
    if (work_area_override.w > 0) {
        *area = work_area_override;
        return true;
    }
    int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    return display >= 0 && SDL_GetDisplayUsableBounds(display, area) == 0 && area->w > 0 &&
           area->h > 0;
}

// The window's pixels (locked when SDL asks for it); null when there is none.
SDL_Surface *lock_surface()
{
    SDL_Surface *s = window ? SDL_GetWindowSurface(window) : nullptr;
    if (s && SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
        return nullptr;
    return s;
}

void unlock_surface(SDL_Surface *s)
{
    if (s && SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
}

// The bits a pixel of the surface needs beyond 0x00RRGGBB: opaque alpha on a
// visual that has it.
uint32_t alpha_bits(const SDL_Surface *s)
{
    return s->format->format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0;
}
bool direct_format(const SDL_Surface *s)
{
    return s->format->format == SDL_PIXELFORMAT_RGB888 ||
           s->format->format == SDL_PIXELFORMAT_ARGB8888;
}

uint8_t *surface_at(SDL_Surface *s, int x, int y)
{
    return static_cast<uint8_t *>(s->pixels) + static_cast<size_t>(y) * s->pitch +
           x * s->format->BytesPerPixel;
}

// Puts w pixels of 0x00RRGGBB at (x, y) of the surface, in its format.
void put_row(SDL_Surface *s, int x, int y, const uint32_t *from, int w)
{
    if (x < 0 || y < 0 || y >= s->h || w <= 0)
        return;
    w = std::min(w, s->w - x);
    if (w <= 0)
        return;
    if (direct_format(s)) {
        uint32_t *to = reinterpret_cast<uint32_t *>(surface_at(s, x, y));
        if (uint32_t alpha = alpha_bits(s))
            for (int i = 0; i < w; ++i)
                to[i] = from[i] | alpha;
        else
            std::memcpy(to, from, static_cast<size_t>(w) * 4);
    } else {
        SDL_ConvertPixels(w, 1, SDL_PIXELFORMAT_RGB888, from, w * 4, s->format->format,
                          surface_at(s, x, y), s->pitch);
    }
}

// Scales rows top ... bottom - 1, columns left ... right - 1 of the last frame
// into the surface: each scaled row is built once, then copied.
void scale_rect_into(SDL_Surface *s, int left, int top, int right, int bottom)
{
    const int w = (right - left) * scale;
    if (w <= 0 || static_cast<int>(row_buffer.size()) < w)
        return;
    const uint32_t alpha = direct_format(s) ? alpha_bits(s) : 0;
    const int dx = origin_x() + left * scale, oy = origin_y();
    if (dx >= s->w)
        return;
    const size_t bytes = static_cast<size_t>(std::min(w, s->w - dx)) * s->format->BytesPerPixel;
    for (int sy = top; sy < bottom; ++sy) {
        int dy = oy + sy * scale;
        if (dy + scale > s->h)
            break;
        const uint32_t *line = &frame[static_cast<size_t>(sy) * screen_width];
        uint32_t *out = row_buffer.data();
        if (scale == 2) {  // the common factor: a pixel and its copy in one store
            for (int sx = left; sx < right; ++sx, out += 2) {
                uint64_t pair = (line[sx] | alpha) * 0x0000000100000001ull;
                std::memcpy(out, &pair, sizeof pair);
            }
        } else {
            for (int sx = left; sx < right; ++sx, out += scale)
                std::fill_n(out, scale, line[sx] | alpha);
        }
        if (direct_format(s))
            std::memcpy(surface_at(s, dx, dy), row_buffer.data(), bytes);
        else
            put_row(s, dx, dy, row_buffer.data(), w);
        for (int k = 1; k < scale; ++k)  // the factor's other rows are copies of the first
            std::memcpy(surface_at(s, dx, dy + k), surface_at(s, dx, dy), bytes);
    }
}

// Draws the status line into the surface (it fits in one band).
void put_status(SDL_Surface *s)
{
    const int rows = std::min(status_height * scale, band.height);
    draw_status(band, 0, scale, status_shown);
    for (int y = 0; y < rows; ++y)
        put_row(s, status_x(), status_y() + y, band.row(y), band.width);
}

// Draws the rectangle r of the keypad (desktop pixels from its top-left) into
// the surface, one band of rows at a time.
void put_keypad(SDL_Surface *s, const RECT &r)
{
    const int right = std::min<int>(r.right, band.width);
    const int bottom = std::min<int>(r.bottom, keypad_height * scale);
    const int x = keypad_x() + r.left, top = keypad_y();  // laid out once, not per row
    // A key's own change on a surface of the keypad's pixel format: drawn in
    // place, without the band's copy of its rows.
    if (direct_format(s) && alpha_bits(s) == 0 && r.left >= 0 && r.top >= 0 && x >= 0 &&
        x + (r.right - r.left) <= s->w && top + r.bottom <= s->h &&
        draw_keypad_key(r, scale, reinterpret_cast<uint32_t *>(surface_at(s, x, top + r.top)),
                        static_cast<size_t>(s->pitch) / 4))
        return;
    for (int y0 = std::max<int>(r.top, 0); y0 < bottom && band.height > 0; y0 += band.height) {
        const int y1 = std::min<int>(bottom, y0 + band.height);
        draw_keypad_area(band, -y0, scale, RECT{r.left, y0, right, y1});
        for (int y = y0; y < y1; ++y)
            put_row(s, x, top + y, band.row(y - y0) + r.left, right - r.left);
    }
}

// Draws the tape's column into the surface, a band of rows at a time; nothing
// when the arrangement has none.
void put_tape(SDL_Surface *s)
{
    const FrameBox b = frame_piece_at(place, FrameTape);
    const int height = frame_piece_box(arrangement, FrameTape).h;
    tape_damaged = false;
    for (int y0 = 0; y0 < b.h && tape_band.height > 0; y0 += tape_band.height) {
        const int y1 = std::min(b.h, y0 + tape_band.height);
        draw_tape_column(tape_band, 0, -y0, height, scale);
        for (int y = y0; y < y1; ++y)
            put_row(s, b.x, b.y + y, tape_band.row(y - y0), std::min(b.w, tape_band.width));
    }
}

// What was drawn and not yet sent: everything one input changed goes to the
// server in one update (one round trip), the phone screen's rows first.
SDL_Rect unsent[32];
int unsent_count = 0;

void send_now()
{
    if (unsent_count > 0 && window)
        SDL_UpdateWindowSurfaceRects(window, unsent, unsent_count);
    unsent_count = 0;
}

void send(const SDL_Rect *rects, int count)
{
    for (int i = 0; i < count; ++i) {
        if (unsent_count == static_cast<int>(sizeof unsent / sizeof *unsent))
            send_now();
        unsent[unsent_count++] = rects[i];
    }
}

// The window surface drawn whole: the frame at the factor in the middle, the
// margin around it. Sizes what later frames reuse. The surface's own size
// counts, not the size an event told: a resize asked since has made it anew.
void lay_out()
{
    row_buffer.assign(static_cast<size_t>(screen_width) * scale, 0);
    band.resize(screen_width * scale, std::min(band_rows, status_height + keypad_height) * scale,
                0);
    tape_band.resize(tape_column_width * scale, band_rows * scale, 0);
    status_shown = status;
    keypad_damage_count = 0;
    SDL_Surface *s = lock_surface();
    if (!s)
        return;
    const int w = s->w, h = s->h;
    window_w = w;
    window_h = h;
    set_place(frame_place(FrameChoice{arrangement, scale}, w, h));
    std::vector<uint32_t> margin(static_cast<size_t>(std::max(w, 1)), frame_colour);
    FrameBox uncovered[32];
    for (int i = 0, n = frame_uncovered(place, uncovered, 32); i < n; ++i)
        for (int y = uncovered[i].y; y < uncovered[i].y + uncovered[i].h; ++y)
            put_row(s, uncovered[i].x, y, margin.data(), uncovered[i].w);
    if (frame.size() == static_cast<size_t>(screen_width) * screen_height) {
        scale_rect_into(s, 0, 0, screen_width, screen_height);
    } else {
        std::vector<uint32_t> white(static_cast<size_t>(screen_width) * scale, 0x00FFFFFF);
        for (int y = 0; y < screen_height * scale; ++y)
            put_row(s, origin_x(), origin_y() + y, white.data(), screen_width * scale);
    }
    put_status(s);
    put_keypad(s, RECT{0, 0, screen_width * scale, keypad_height * scale});
    put_tape(s);
    unlock_surface(s);
}

// Sends the whole window as it stands.
void show_all()
{
    SDL_Surface *s = window ? SDL_GetWindowSurface(window) : nullptr;
    if (s) {
        SDL_Rect r{0, 0, s->w, s->h};
        send(&r, 1);
    }
}

// The status line drawn again and sent.
void show_status(const std::u16string &text)
{
    if (!window)
        return;
    status_shown = text;
    SDL_Surface *s = lock_surface();
    if (!s)
        return;
    put_status(s);
    unlock_surface(s);
    SDL_Rect r{status_x(), status_y(), screen_width * scale, status_height * scale};
    send(&r, 1);
}

// A rectangle of the keypad to draw again at the next send (keypad pixels at
// the factor); two that would take more than the list holds become their union.
void damage_keypad(RECT r)
{
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    if (keypad_damage_count == static_cast<int>(sizeof keypad_damage / sizeof *keypad_damage)) {
        RECT &last = keypad_damage[keypad_damage_count - 1];
        last = RECT{std::min(last.left, r.left), std::min(last.top, r.top),
                    std::max(last.right, r.right), std::max(last.bottom, r.bottom)};
        return;
    }
    keypad_damage[keypad_damage_count++] = r;
}

// The rows of the new frame that differ from the last, as runs of rows with
// the columns that differ in them; false when nothing differs.
// The layer's own list of what changed, inside the screen: nothing to compare.
int given_rects(const HostRect *changed, int count, RECT *out)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        RECT r{std::max(changed[i].x, 0), std::max(changed[i].y, 0),
               std::min(changed[i].x + changed[i].w, screen_width),
               std::min(changed[i].y + changed[i].h, screen_height)};
        if (r.right <= r.left || r.bottom <= r.top)
            continue;
        if (n < max_damage) {
            out[n++] = r;
        } else {  // more than the list holds: the last one grows to take them
            RECT &last = out[n - 1];
            last = RECT{std::min(last.left, r.left), std::min(last.top, r.top),
                        std::max(last.right, r.right), std::max(last.bottom, r.bottom)};
        }
    }
    return n;
}

int damaged_rects(const uint32_t *pixels, RECT *out)
{
    int count = 0;
    for (int y = 0; y < screen_height; ++y) {
        const uint32_t *was = &frame[static_cast<size_t>(y) * screen_width];
        const uint32_t *now = pixels + static_cast<size_t>(y) * screen_width;
        if (std::memcmp(was, now, screen_width * 4) == 0)
            continue;
        int left = 0, right = screen_width;
        while (was[left] == now[left])
            ++left;
        while (was[right - 1] == now[right - 1])
            --right;
        RECT *run = count ? &out[count - 1] : nullptr;
        if (run && run->bottom == y) {  // the run goes on
            run->left = std::min<LONG>(run->left, left);
            run->right = std::max<LONG>(run->right, right);
            run->bottom = y + 1;
        } else if (count < max_damage) {
            out[count++] = RECT{left, y, right, y + 1};
        } else {  // more runs than the list holds: the last one grows to take them
            run->left = std::min<LONG>(run->left, left);
            run->right = std::max<LONG>(run->right, right);
            run->bottom = y + 1;
        }
    }
    return count;
}

// The largest factor of a size the window has, and whether the window
// manager holds that size (full screen, maximised, tiled).
struct SizeFit {
    FrameChoice fit;
    bool held;
    int snap_w, snap_h;  // the window's size at the factor
};

SizeFit fit_for(int w, int h)
{
    SDL_Rect area;
    const bool known_area = window_work_area(&area);
    int left = 0, top = 0, extra_w = 0, extra_h = 0;
    window_borders(window, &left, &top, &extra_w, &extra_h);
    const bool held = window_size_held(window, w, h, known_area ? &area : nullptr);
    // a window of its own larger than the screen is brought back onto it
    const bool cap = known_area && !held;
    const FrameChoice fit =
        frame_fit(cap ? std::min(w, area.w - extra_w) : w, cap ? std::min(h, area.h - extra_h) : h);
    const FrameBox size = frame_size(fit.arrangement);
    return SizeFit{fit, held, size.w * fit.factor, size.h * fit.factor};
}

// Wakes the host's wait when a change of size has settled (on SDL's timer thread).
Uint32 wake_to_settle(Uint32, void *)
{
    SDL_Event e{};
    e.type = settle_wake;
    SDL_PushEvent(&e);
    return 0;
}

// The window's size, a moment after its last change: a size the window
// manager holds is its to keep (the frame stands in the middle, the rest in
// the frame's colour, and its factor is not the one the next start opens
// at); any other snaps to the factor, which is kept. A size the manager kept
// once after a snap was asked is not asked again, or the two would resize
// each other for ever.
void settle_size()
{
    if (!settle_pending || !window || SDL_GetTicks64() < settle_at)
        return;
    settle_pending = false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0)
        return;
    const SizeFit f = fit_for(w, h);
    if (f.fit.factor != scale || f.fit.arrangement != arrangement) {
        scale = f.fit.factor;
        arrangement = f.fit.arrangement;
        lay_out();
        show_all();
    }
    if (f.held)
        return;
    remember_window_factor(scale, arrangement);
    if (minimum_arrangement != arrangement) {
        minimum_arrangement = arrangement;
        SDL_SetWindowMinimumSize(window, frame_w(), frame_h());  // never below 1x
    }
    const bool kept = w == refused_w && h == refused_h;
    if ((w != f.snap_w || h != f.snap_h) && !kept) {
        refused_w = w;
        refused_h = h;
        ask_window_size(window, f.snap_w, f.snap_h);
    } else if (w == f.snap_w && h == f.snap_h) {
        refused_w = refused_h = 0;
    }
}

// Once the window manager's frame is known: the window with it inside the work
// area, at the factor chosen for it (the allowance guessed may have been short).
void check_border()
{
    int left = 0, top = 0, extra_w = 0, extra_h = 0, w = 0, h = 0, x = 0, y = 0;
    SDL_Rect area;
    if (border_checked || !window || !window_borders(window, &left, &top, &extra_w, &extra_h))
        return;
    border_checked = true;
    SDL_GetWindowSize(window, &w, &h);
    if (!window_work_area(&area) || window_size_held(window, w, h, &area))
        return;
    const FrameChoice c = window_start_choice(area.w, area.h, extra_w, extra_h);
    if (c.factor != scale || c.arrangement != arrangement) {
        w = frame_size(c.arrangement).w * c.factor;
        h = frame_size(c.arrangement).h * c.factor;
        ask_window_size(window, w, h);
    }
    SDL_GetWindowPosition(window, &x, &y);
    const int outer_x = x - left, outer_y = y - top, outer_w = w + extra_w, outer_h = h + extra_h;
    if (outer_x < area.x || outer_y < area.y || outer_x + outer_w > area.x + area.w ||
        outer_y + outer_h > area.y + area.h)
        SDL_SetWindowPosition(window, area.x + left + std::max(0, (area.w - outer_w) / 2),
                              area.y + top + std::max(0, (area.h - outer_h) / 2));
}

bool make_window()
{
    if (window)
        return true;
    if (window_failed)
        return false;
    // the screen the pointer is on: where the user is looking
    int display = 0, px = 0, py = 0;
    SDL_GetGlobalMouseState(&px, &py);
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) == 0 && px >= b.x && py >= b.y && px < b.x + b.w &&
            py < b.y + b.h)
            display = i;
    }
    SDL_Rect area;
    if (work_area_override.w > 0)
        area = work_area_override;
    else if (SDL_GetDisplayUsableBounds(display, &area) != 0)
        area = SDL_Rect{0, 0, 0, 0};
    // The manager's frame is known once the window is shown: until then the
    // title bar's allowance, and the check on the first expose.
    FrameChoice chosen = window_start_choice(area.w, area.h, 0, decoration_allowance);
    arrangement = chosen.arrangement;
    scale = chosen.factor;
    const int w = frame_w() * scale, h = frame_h() * scale;
    // where a window manager puts the top-left of its frame: the whole inside the work area
    const int x = area.w > 0 ? area.x + std::max(0, (area.w - w) / 2)
                             : SDL_WINDOWPOS_CENTERED_DISPLAY(display);
    const int y = area.h > 0 ? area.y + std::max(0, (area.h - h - decoration_allowance) / 2)
                             : SDL_WINDOWPOS_CENTERED_DISPLAY(display);
    window = SDL_CreateWindow(title.c_str(), x, y, w, h, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    border_checked = false;
    if (!window) {
        // A program nobody can see or close would run on for ever: end it as if closed.
        std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
        window_failed = true;
        scale = 0;
        request_close();
        return false;
    }
    frame.clear();            // nothing of an earlier window is on this one
    window_w = window_h = 0;  // laid out at the first frame, for the surface it has
    refused_w = refused_h = 0;
    return true;
}

}  // namespace

void window_resized(int w, int h)
{
    if (!window || w <= 0 || h <= 0)
        return;
    const SizeFit f = fit_for(w, h);
    scale = f.fit.factor;
    arrangement = f.fit.arrangement;
    lay_out();
    show_all();
    // What the size means for the window (a snap, the factor kept) waits for
    // the manager to settle: a maximise or a tile may arrive as a plain size
    // first, and the state that holds it after.
    settle_pending = true;
    settle_at = SDL_GetTicks64() + settle_delay_ms;
    if (settle_wake == static_cast<Uint32>(-1))
        settle_wake = SDL_RegisterEvents(1);
    SDL_AddTimer(settle_delay_ms + 10, wake_to_settle, nullptr);
}

void scale_frame(const uint32_t *src, int width, int height, int scale, Surface &dest, int x, int y)
{
    const int w = scale > 0 && x >= 0 ? std::min(width, (dest.width - x) / scale)
                                      : 0;  // whole blocks that fit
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
    use_compose_cache();
    // fontconfig takes milliseconds to start, and the first paint needs it and
    // the glyphs it drew last time: they are found and rendered beside SDL_Init
    // in a helper process, not a thread: while a second thread exists, every
    // getc of libX11's Compose parse takes the stdio lock.
    std::string cache = platform_cache_folder();
    font_prepare_in_background(cache.empty() ? nullptr : (cache + "first-glyphs").c_str());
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
    settle_pending = false;
    arrangement = FrameUnder;
    SDL_Quit();
}

int window_scale() { return scale; }

void use_work_area(int w, int h) { work_area_override = SDL_Rect{0, 0, w, h}; }

FrameLayout frame_layout()
{
    if (!window || !window_w)
        return FrameLayout{};
    return FrameLayout{scale, origin_x(), origin_y(), keypad_x(), keypad_y()};
}
FramePlace window_frame_place() { return window && window_w ? place : FramePlace{}; }
SDL_Window *host_window() { return window; }

void host_present(const uint32_t *pixels, int width, int height, const HostRect *changed,
                  int changed_count)
{
    if (width != screen_width || height != screen_height)
        return;
    const bool first = !window;
    if (!make_window())
        return;
    SDL_Surface *surface = SDL_GetWindowSurface(window);
    if (!surface)
        return;
    const size_t count = static_cast<size_t>(width) * height;
    if (frame.size() != count || surface->w != window_w || surface->h != window_h) {
        frame.assign(pixels, pixels + count);  // the first frame on this surface: all of it
        lay_out();
        show_all();
        if (first) {
            send_now();  // then what nothing on screen waits for
            SDL_SetWindowMinimumSize(window, frame_w(), frame_h());  // never below 1x
            minimum_arrangement = arrangement;
            show_window_icon(window);
            font_first_frame_shown();
        }
        return;
    }
    RECT damage[max_damage];
    int n = changed ? given_rects(changed, changed_count, damage) : damaged_rects(pixels, damage);
    if (n == 0) {
        flush_keypad();
        return;
    }
    for (int i = 0; i < n; ++i)
        for (LONG y = damage[i].top; y < damage[i].bottom; ++y)
            std::memcpy(frame.data() + y * width + damage[i].left,
                        pixels + y * width + damage[i].left,
                        static_cast<size_t>(damage[i].right - damage[i].left) * 4);
    SDL_Rect sent[max_damage];
    SDL_Surface *s = lock_surface();
    if (!s)
        return;
    for (int i = 0; i < n; ++i) {
        const RECT &d = damage[i];
        scale_rect_into(s, d.left, d.top, d.right, d.bottom);
        sent[i] = SDL_Rect{origin_x() + static_cast<int>(d.left) * scale,
                           origin_y() + static_cast<int>(d.top) * scale,
                           static_cast<int>(d.right - d.left) * scale,
                           static_cast<int>(d.bottom - d.top) * scale};
    }
    unlock_surface(s);
    send(sent, n);  // the phone screen first: it is what the user waits for
    flush_keypad();
}

void flush_keypad()
{
    settle_size();
    if (tape_damaged && window && window_w) {
        if (SDL_Surface *s = lock_surface()) {
            put_tape(s);
            unlock_surface(s);
            const FrameBox b = frame_piece_at(place, FrameTape);
            SDL_Rect r{b.x, b.y, b.w, b.h};
            if (b.w > 0)
                send(&r, 1);
        }
    }
    if (!window || keypad_damage_count == 0) {
        send_now();
        return;
    }
    SDL_Surface *s = lock_surface();
    if (!s) {
        send_now();
        return;
    }
    SDL_Rect sent[sizeof keypad_damage / sizeof *keypad_damage];
    for (int i = 0; i < keypad_damage_count; ++i) {
        const RECT &d = keypad_damage[i];
        sent[i] =
            SDL_Rect{keypad_x() + static_cast<int>(d.left), keypad_y() + static_cast<int>(d.top),
                     static_cast<int>(d.right - d.left), static_cast<int>(d.bottom - d.top)};
        put_keypad(s, d);
    }
    unlock_surface(s);
    send(sent, keypad_damage_count);
    keypad_damage_count = 0;
    send_now();
}

void refresh_key(unsigned vk)
{
    if (!window || !window_w)
        return;
    damage_keypad(keypad_key_area(vk, scale));
}

void refresh_tooltip(const RECT &before)
{
    if (!window || !window_w)
        return;
    damage_keypad(before);
    damage_keypad(keypad_tooltip_area(scale));
}

void refresh_keypad()
{
    if (!window || !window_w)
        return;
    damage_keypad(RECT{0, 0, screen_width * scale, keypad_height * scale});
    flush_keypad();
}

void refresh_tape()
{
    tape_damaged = true;
    flush_keypad();
}

// The lines are drawn when the host next sends what changed: the lines of the
// last run come one by one at the start.
void host_tape_changed()
{
    tape_column_lines_changed();
    tape_damaged = true;
}

void toggle_tape()
{
    frame_show_tape(!frame_tape_shown());
    if (!window)
        return;
    int w = 0, h = 0, left = 0, top = 0, extra_w = 0, extra_h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_Rect area;
    const bool known_area = window_work_area(&area);
    window_borders(window, &left, &top, &extra_w, &extra_h);
    FrameChoice c = frame_fit(w, h);  // a size the manager holds stays: the frame in it
    if (known_area && !window_size_held(window, w, h, &area))
        c = frame_start(area.w, area.h, extra_w, extra_h, FrameChoice{-1, scale},
                        frame_tape_kept());
    const bool held = known_area && window_size_held(window, w, h, &area);
    scale = c.factor;
    arrangement = c.arrangement;
    lay_out();
    show_all();
    if (held) {
        remember_tape_choice();
        return;
    }
    remember_window_factor(scale, arrangement);
    minimum_arrangement = arrangement;
    SDL_SetWindowMinimumSize(window, frame_w(), frame_h());
    ask_window_size(window, frame_w() * scale, frame_h() * scale);
}

void refresh_window()
{
    check_border();
    if (window && window_w)
        show_all();  // the surface still holds the whole window
}

void host_set_status(const std::u16string &text)
{
    status = text;
    unused_key_shown = false;
    if (window && window_w)
        show_status(status);
}

void forget_unused_key()
{
    if (!unused_key_shown)
        return;
    unused_key_shown = false;
    show_status(status);
}

void show_unused_key(const char *name)
{
    std::u16string after_name = desktop_unused_key_text();  // the program's words
    if (!window || !window_w || !name || !*name || after_name.empty())
        return;
    unused_key_shown = true;
    std::u16string shown = status;
    if (!shown.empty())
        shown += u"   ";
    shown += wide_from_utf8(name) + after_name;
    show_status(shown);
}

void host_set_key_help(unsigned vk, const std::u16string &text)
{
    bool shown = keypad_hovered() == vk && window && window_w;
    RECT before = shown ? keypad_tooltip_area(scale) : RECT{0, 0, 0, 0};  // the old text's width
    keypad_set_help(vk, text);
    if (shown)
        refresh_tooltip(before);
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
