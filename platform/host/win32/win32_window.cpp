// The window: the frame (window_frame.cpp: the phone screen at a whole factor,
// the status line, the drawn keypad) shown pixel for pixel, so it stays crisp;
// the manifest makes the process DPI-aware, so a scaled display is not blurred
// by the system either. Resizing snaps to whole factors, remembered for the
// next start; the mouse is a finger on the screen and presses drawn keys;
// the close button asks the program to close.
#include <windows.h>

#include <algorithm>

#include "platform/host/win32/win32_host.h"
#include "platform/host/win32/win32_text.h"

void win32_key_down(WPARAM vk, LPARAM flags);
void win32_key_up(LPARAM flags);

namespace {

const DWORD window_style = WS_OVERLAPPEDWINDOW;
const UINT snap_message = WM_APP + 1;  // the window to its factor's size

struct Window {
    HWND hwnd = nullptr;
    int factor = 0;
    std::wstring title = L"Calculator";
    unsigned mouse_key = 0;     // the drawn key held by the button
    bool pointer_down = false;  // the button went down on the phone screen
    int last_x = -1, last_y = -1;
    bool tracking = false;  // asked to hear when the mouse leaves
    HICON icon = nullptr, small_icon = nullptr;
};
Window win;

int frame_w() { return frame_base_width() * win.factor; }
int frame_h() { return frame_base_height() * win.factor; }

}  // namespace

void win32_show(const HostRect &r)
{
    if (!win.hwnd || r.w <= 0 || r.h <= 0)
        return;
    RECT area{r.x, r.y, r.x + r.w, r.y + r.h};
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
    SetDIBitsToDevice(dc, 0, 0, frame_w(), frame_h(), 0, 0, 0, frame_h(), frame_pixels(), &info,
                      DIB_RGB_COLORS);
    // a maximised or tiled window is larger than the frame: the rest is margin
    RECT client;
    GetClientRect(win.hwnd, &client);
    HBRUSH margin = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
    RECT right{frame_w(), 0, client.right, client.bottom},
        below{0, frame_h(), frame_w(), client.bottom};
    if (right.right > right.left)
        FillRect(dc, &right, margin);
    if (below.bottom > below.top)
        FillRect(dc, &below, margin);
    (void)area;
}

RECT window_rect_for(int factor)
{
    RECT r{0, 0, frame_base_width() * factor, frame_base_height() * factor};
    AdjustWindowRect(&r, window_style, FALSE);
    return r;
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
    int x = static_cast<short>(LOWORD(l)) / win.factor,
        y = static_cast<short>(HIWORD(l)) / win.factor;
    bool on_screen = x >= 0 && x < frame_base_width() && y >= 0 && y < win32_screen_height();
    if (message == WM_MOUSEMOVE) {
        if (!win.tracking) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, win.hwnd, 0};
            win.tracking = TrackMouseEvent(&track);
        }
        hover(frame_key_at(x, y));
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
    SetCapture(win.hwnd);  // the release comes here wherever it happens
    if (on_screen) {
        win.pointer_down = true;
        send_pointer(HostPointerDown, x, y);
    } else if (unsigned vk = frame_key_at(x, y)) {
        win.mouse_key = vk;
        win32_push(HostInput{HostKeyDown, vk, 0});
        show(frame_press(vk, true));
    }
}

// The user resized the window: the factor that fits, remembered; the window
// snaps to it unless the system holds its size (maximised).
void resized(int w, int h)
{
    int snapped = win32_factor_for(w, h, 0);
    if (snapped != win.factor) {
        win.factor = snapped;
        frame_set_factor(snapped);
        frame_remember_factor(snapped);
        InvalidateRect(win.hwnd, nullptr, FALSE);
    }
    // after the resize that is under way, which a window manager may still be making
    if (!IsZoomed(win.hwnd) && (w != frame_w() || h != frame_h()))
        PostMessageW(win.hwnd, snap_message, 0, 0);
}

void snap()
{
    RECT client;
    GetClientRect(win.hwnd, &client);
    if (IsZoomed(win.hwnd) || (client.right == frame_w() && client.bottom == frame_h()))
        return;
    RECT r = window_rect_for(win.factor);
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
        win32_key_down(w, l);
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP: win32_key_up(l); return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: mouse(message, l); return 0;
    case WM_MOUSELEAVE:
        win.tracking = false;
        hover(0);
        return 0;
    case WM_SIZE:
        if (w != SIZE_MINIMIZED && win.factor > 0)
            resized(LOWORD(l), HIWORD(l));
        return 0;
    case snap_message: snap(); return 0;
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

void open_window()
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = window_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // the .exe's own icon, 16 to 256 px (manifest.rc.in), else the program's
    auto own = [&](int x, int y, HICON other) {
        HANDLE i = LoadImageW(wc.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(x),
                              GetSystemMetrics(y), 0);
        return i ? static_cast<HICON>(i) : other;
    };
    wc.hIcon = own(SM_CXICON, SM_CYICON, win.icon);
    wc.hIconSm = own(SM_CXSMICON, SM_CYSMICON, win.small_icon);
    wc.lpszClassName = L"CalculatorWindow";
    RegisterClassExW(&wc);
    RECT area{0, 0, 1024, 768};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT frame = window_rect_for(1);
    int extra_w = frame.right - frame.left - frame_base_width();
    int extra_h = frame.bottom - frame.top - frame_base_height();
    win.factor = win32_factor_for(area.right - area.left - extra_w,
                                  area.bottom - area.top - extra_h, frame_remembered_factor());
    frame_set_factor(win.factor);
    RECT r = window_rect_for(win.factor);
    win.hwnd = CreateWindowExW(0, wc.lpszClassName, win.title.c_str(), window_style, CW_USEDEFAULT,
                               CW_USEDEFAULT, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                               wc.hInstance, nullptr);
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
    // the system picks the group's image for each size it shows, as for an .exe's icon
    auto icon_of_size = [&](int metric_x, int metric_y) -> HICON {
        int cx = GetSystemMetrics(metric_x), cy = GetSystemMetrics(metric_y);
        int id = group ? LookupIconIdFromDirectoryEx(const_cast<BYTE *>(group), TRUE, cx, cy,
                                                     LR_DEFAULTCOLOR)
                       : 0;
        size_t size = 0;
        const uint8_t *bytes = id > 0 ? image(static_cast<unsigned>(id), &size) : nullptr;
        return bytes ? CreateIconFromResourceEx(const_cast<BYTE *>(bytes), static_cast<DWORD>(size),
                                                TRUE, 0x00030000, cx, cy, LR_DEFAULTCOLOR)
                     : nullptr;
    };
    // a directory shorter than its count of entries says is no icon
    if (group &&
        (group_size < 6 || group_size < 6 + 14 * static_cast<size_t>(group[4] | group[5] << 8)))
        group = nullptr;
    win.icon = icon_of_size(SM_CXICON, SM_CYICON);
    win.small_icon = icon_of_size(SM_CXSMICON, SM_CYSMICON);
}

int win32_factor_for(int area_w, int area_h, int remembered)
{
    int fits = std::max(1, std::min(area_w / frame_base_width(), area_h / frame_base_height()));
    return remembered >= 1 && remembered <= fits ? remembered : fits;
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
