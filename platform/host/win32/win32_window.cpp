// The window: the frame (window_frame.cpp: the phone screen at a whole factor,
// the status line, the drawn keypad) shown pixel for pixel, so it stays crisp;
// the manifest makes the process DPI-aware, so a scaled display is not blurred
// by the system either. The window opens inside the work area at the factor
// and arrangement desktop_frame.cpp chooses; resizing snaps to whole factors,
// remembered for the next start; a maximised window shows the frame centred
// in the frame's colour. The mouse is a finger on the screen and presses
// drawn keys; the close button asks the program to close.
#include <windows.h>

#include <algorithm>

#include "platform/host/win32/win32_host.h"
#include "platform/host/win32/win32_text.h"

void win32_key_down(WPARAM vk, LPARAM flags);
void win32_key_up(LPARAM flags);

namespace {

const DWORD window_style = WS_OVERLAPPEDWINDOW;
// The window to its factor's size, a moment after the last change of size: a
// window manager maximising or restoring it may send a plain size first.
const UINT_PTR snap_timer = 1;
const UINT snap_delay_ms = 150;

struct Window {
    HWND hwnd = nullptr;
    int factor = 0;
    FramePlace place{};  // the frame in the client area
    std::wstring title = L"Calculator";
    unsigned mouse_key = 0;     // the drawn key held by the button
    bool pointer_down = false;  // the button went down on the phone screen
    int last_x = -1, last_y = -1;
    bool tracking = false;  // asked to hear when the mouse leaves
    // the program's icon group (win32_set_icon), made into icons only if the .exe has none
    const uint8_t *icon_group = nullptr;
    const uint8_t *(*icon_image)(unsigned id, size_t *size) = nullptr;
};
Window win;

int frame_w() { return frame_size(win.place.choice.arrangement).w * win.factor; }
int frame_h() { return frame_size(win.place.choice.arrangement).h * win.factor; }

}  // namespace

void win32_show(const HostRect &r)
{
    if (!win.hwnd || r.w <= 0 || r.h <= 0)
        return;
    RECT area{win.place.x + r.x, win.place.y + r.y, win.place.x + r.x + r.w,
              win.place.y + r.y + r.h};
    InvalidateRect(win.hwnd, &area, FALSE);
}

namespace {

void show(const HostRect &r) { win32_show(r); }

void paint(HDC dc, const RECT &area)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = frame_w();
    info.bmiHeader.biHeight = -frame_h();  // rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // a maximised window is larger than the frame: the rest is the frame's colour
    FrameBox around[32];
    HBRUSH brush = CreateSolidBrush(
        RGB(frame_colour >> 16 & 0xFF, frame_colour >> 8 & 0xFF, frame_colour & 0xFF));
    for (int i = 0, n = frame_uncovered(win.place, around, 32); i < n; ++i) {
        const FrameBox &b = around[i];
        RECT r{b.x, b.y, b.x + b.w, b.y + b.h};
        FillRect(dc, &r, brush);
    }
    DeleteObject(brush);
    SetDIBitsToDevice(dc, win.place.x, win.place.y, frame_w(), frame_h(), 0, 0, 0, frame_h(),
                      frame_pixels(), &info, DIB_RGB_COLORS);
    (void)area;
}

// The window's size for a client area of w x h.
RECT window_rect_for(int w, int h)
{
    RECT r{0, 0, w, h};
    AdjustWindowRectEx(&r, window_style, FALSE, 0);
    return r;
}

RECT window_rect_for(FrameChoice c)
{
    FrameBox size = frame_size(c.arrangement);
    return window_rect_for(size.w * c.factor, size.h * c.factor);
}

void send_pointer(HostInputKind kind, int x, int y)
{
    HostInput in{kind, 0, 0};
    in.x = x;
    in.y = y;
    win32_push(in);
    win.last_x = x;
    win.last_y = y;
}

void hover(unsigned vk)
{
    HostRect areas[2];
    for (int i = 0, n = frame_hover(vk, areas); i < n; ++i)
        show(areas[i]);
}

void mouse(UINT message, LPARAM l)
{
    if (win.factor <= 0)
        return;
    const int wx = static_cast<short>(LOWORD(l)), wy = static_cast<short>(HIWORD(l));
    const FrameHit at = frame_point_in(win.place, FrameScreen, wx, wy);
    const FrameHit on = frame_hit(win.place, wx, wy);
    const int x = at.x, y = at.y;
    const bool on_screen = on.piece == FrameScreen;
    const unsigned key = on.piece == FrameKeypad ? frame_key_at(on.x, on.y) : 0;
    if (message == WM_MOUSEMOVE) {
        if (!win.tracking) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, win.hwnd, 0};
            win.tracking = TrackMouseEvent(&track);
        }
        hover(key);
        if ((on_screen || win.pointer_down) && (x != win.last_x || y != win.last_y))
            send_pointer(HostPointerMove, x, y);
        return;
    }
    if (message == WM_LBUTTONUP) {
        if (win.mouse_key) {
            win32_push(HostInput{HostKeyUp, win.mouse_key, 0});
            show(frame_press(win.mouse_key, false));
            win.mouse_key = 0;
        }
        if (win.pointer_down)
            send_pointer(HostPointerUp, x, y);
        win.pointer_down = false;
        ReleaseCapture();
        return;
    }
    if (win.mouse_key || win.pointer_down)
        return;
    if (on.piece == FrameTape) {
        const int spot = frame_tape_at(on.x, on.y);
        if (spot >= 0)
            win32_push(HostInput{HostTapePick, static_cast<unsigned>(spot), 0});
        else if (spot == frame_tape_clear)
            win32_push(HostInput{HostTapeClear, 0, 0});
        return;
    }
    SetCapture(win.hwnd);  // the release comes here wherever it happens
    if (on_screen) {
        win.pointer_down = true;
        send_pointer(HostPointerDown, x, y);
    } else if (unsigned vk = key) {
        win.mouse_key = vk;
        win32_push(HostInput{HostKeyDown, vk, 0});
        show(frame_press(vk, true));
    }
}

// The work area of the screen the window is on (the whole screen when the
// system names none), and what the window's frame adds to its client area.
RECT work_area()
{
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

SIZE non_client()
{
    RECT r = window_rect_for(0, 0);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// The user resized the window: the largest factor that fits, remembered; the
// window snaps to it unless the system holds its size (maximised). Every
// change of size draws the whole window again, the frame centred.
void resized(int w, int h)
{
    const RECT area = work_area();
    const SIZE extra = non_client();
    // a window of its own larger than the work area comes back into it
    const bool cap = !IsZoomed(win.hwnd);
    const FrameChoice fit =
        frame_fit(cap ? std::min<int>(w, area.right - area.left - extra.cx) : w,
                  cap ? std::min<int>(h, area.bottom - area.top - extra.cy) : h);
    if (fit.factor != win.factor || fit.arrangement != win.place.choice.arrangement) {
        win.factor = fit.factor;
        frame_set_choice(fit.arrangement, fit.factor);
        if (!IsZoomed(win.hwnd))
            frame_remember(fit);
    }
    win.place = frame_place(fit, w, h);
    InvalidateRect(win.hwnd, nullptr, FALSE);
    // after the resize that is under way, which a window manager may still be making
    if (!IsZoomed(win.hwnd) && (w != frame_w() || h != frame_h()))
        SetTimer(win.hwnd, snap_timer, snap_delay_ms, nullptr);
}

// The wheel over the tape's column scrolls it (the point comes in screen coordinates).
void wheel(WPARAM w, LPARAM l)
{
    POINT p{static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
    ScreenToClient(win.hwnd, &p);
    if (win.factor > 0 && frame_hit(win.place, p.x, p.y).piece == FrameTape)
        show(frame_tape_scroll(GET_WHEEL_DELTA_WPARAM(w) / WHEEL_DELTA));
}

// F12: the tape shown or hidden, the window at the size of the frame then
// (the factor kept where it fits), and remembered; a maximised window keeps its size.
void toggle_tape()
{
    frame_show_tape(!frame_tape_shown());
    RECT client;
    GetClientRect(win.hwnd, &client);
    const RECT area = work_area();
    const SIZE extra = non_client();
    const FrameChoice c =
        IsZoomed(win.hwnd) ? frame_fit(client.right, client.bottom)
                           : frame_start(area.right - area.left, area.bottom - area.top, extra.cx,
                                         extra.cy, FrameChoice{-1, win.factor}, frame_tape_kept());
    win.factor = c.factor;
    frame_set_choice(c.arrangement, c.factor);
    win.place = frame_place(c, client.right, client.bottom);
    InvalidateRect(win.hwnd, nullptr, FALSE);
    if (IsZoomed(win.hwnd)) {
        remember_tape_choice();
        return;
    }
    frame_remember(c);
    RECT r = window_rect_for(c);
    SetWindowPos(win.hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void snap()
{
    RECT client;
    GetClientRect(win.hwnd, &client);
    if (IsZoomed(win.hwnd) || (client.right == frame_w() && client.bottom == frame_h()))
        return;
    RECT r = window_rect_for(win.place.choice);
    SetWindowPos(win.hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paint(dc, ps.rcPaint);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;                                     // every pixel is painted
    case WM_CLOSE: win32_push(HostInput{HostClose, 0, 0}); return 0;  // the program decides
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (message == WM_SYSKEYDOWN && w == VK_F4)
            break;  // Alt+F4 closes, as everywhere
        // F12 is the frame's own key, not the program's
        if (w == VK_F12) {
            if (!(l & (1 << 30)))
                toggle_tape();
            return 0;
        }
        win32_key_down(w, l);
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP: win32_key_up(l); return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: mouse(message, l); return 0;
    case WM_MOUSEWHEEL: wheel(w, l); return 0;
    case WM_MOUSELEAVE:
        win.tracking = false;
        hover(0);
        return 0;
    case WM_SIZE:
        if (w != SIZE_MINIMIZED && win.factor > 0 && win.hwnd)  // not while it is being made
            resized(LOWORD(l), HIWORD(l));
        return 0;
    case WM_TIMER:
        if (w != snap_timer)
            break;
        KillTimer(hwnd, snap_timer);
        snap();
        return 0;
    case WM_DPICHANGED: {  // moved to a display of another scale: the system's suggestion
        const RECT *r = reinterpret_cast<const RECT *>(l);
        SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(hwnd, message, w, l);
}

// The program's icon of a size, the system picking the group's image for it
// as for an .exe's icon; null when it has none.
HICON program_icon(int metric_x, int metric_y)
{
    const int cx = GetSystemMetrics(metric_x), cy = GetSystemMetrics(metric_y);
    const int id = win.icon_group ? LookupIconIdFromDirectoryEx(const_cast<BYTE *>(win.icon_group),
                                                                TRUE, cx, cy, LR_DEFAULTCOLOR)
                                  : 0;
    size_t size = 0;
    const uint8_t *bytes = id > 0 ? win.icon_image(static_cast<unsigned>(id), &size) : nullptr;
    return bytes ? CreateIconFromResourceEx(const_cast<BYTE *>(bytes), static_cast<DWORD>(size),
                                            TRUE, 0x00030000, cx, cy, LR_DEFAULTCOLOR)
                 : nullptr;
}

void open_window()
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = window_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // the .exe's own icon, 16 to 256 px (manifest.rc.in), else the program's
    auto own = [&](int x, int y) {
        HANDLE i = LoadImageW(wc.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(x),
                              GetSystemMetrics(y), 0);
        return i ? static_cast<HICON>(i) : program_icon(x, y);
    };
    wc.hIcon = own(SM_CXICON, SM_CYICON);
    wc.hIconSm = own(SM_CXSMICON, SM_CYSMICON);
    wc.lpszClassName = L"CalculatorWindow";
    RegisterClassExW(&wc);
    const RECT area = work_area();
    const SIZE extra = non_client();
    const int area_w = area.right - area.left, area_h = area.bottom - area.top;
    const FrameChoice chosen = window_start_choice(area_w, area_h, extra.cx, extra.cy);
    win.factor = chosen.factor;
    frame_set_choice(chosen.arrangement, chosen.factor);
    const FrameBox size = frame_size(chosen.arrangement);
    win.place = frame_place(chosen, size.w * chosen.factor, size.h * chosen.factor);
    // the whole window, its frame included, in the middle of the work area
    RECT r = window_rect_for(chosen);
    const int outer_w = r.right - r.left, outer_h = r.bottom - r.top;
    win.hwnd = CreateWindowExW(0, wc.lpszClassName, win.title.c_str(), window_style,
                               area.left + std::max(0, (area_w - outer_w) / 2),
                               area.top + std::max(0, (area_h - outer_h) / 2), outer_w, outer_h,
                               nullptr, nullptr, wc.hInstance, nullptr);
    if (!win.hwnd) {  // a program nobody can see or close would run on for ever
        win.factor = 0;
        win32_push(HostInput{HostClose, 0, 0});
        return;
    }
    ShowWindow(win.hwnd, SW_SHOW);
}

}  // namespace

void win32_set_icon(const uint8_t *group, size_t group_size,
                    const uint8_t *(*image)(unsigned id, size_t *size))
{
    // a directory shorter than its count of entries says is no icon
    if (group &&
        (group_size < 6 || group_size < 6 + 14 * static_cast<size_t>(group[4] | group[5] << 8)))
        group = nullptr;
    win.icon_group = image ? group : nullptr;
    win.icon_image = image;
}

void win32_close_window()
{
    if (win.hwnd)
        DestroyWindow(win.hwnd);
    win.hwnd = nullptr;
}

void host_present(const uint32_t *pixels, int width, int height, const HostRect *changed, int count)
{
    if (!win.hwnd)
        open_window();
    if (!win.hwnd)
        return;
    HostRect dirty[16];
    int n = 0;
    frame_show_screen(pixels, width, height, count > 16 ? nullptr : changed, count, dirty, &n, 16);
    for (int i = 0; i < n; ++i)
        show(dirty[i]);
    UpdateWindow(win.hwnd);
}

void host_set_title(const std::string &title)
{
    win.title = win32_wide(title);
    if (win.hwnd)
        SetWindowTextW(win.hwnd, win.title.c_str());
}

void host_set_status(const std::u16string &text) { show(frame_set_status(text)); }

void host_tape_changed() { show(frame_tape_changed()); }

void host_set_key_help(unsigned vk, const std::u16string &text)
{
    show(frame_set_key_help(vk, text));
}

void host_raise_window()
{
    if (!win.hwnd)
        return;
    if (IsIconic(win.hwnd))
        ShowWindow(win.hwnd, SW_RESTORE);
    // Above all windows for a moment: a window manager that declines a
    // program's own activation (Wine's windows under X) still restacks it.
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE;
    SetWindowPos(win.hwnd, HWND_TOPMOST, 0, 0, 0, 0, keep);
    SetWindowPos(win.hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
    SetForegroundWindow(win.hwnd);
    SetFocus(win.hwnd);
}
