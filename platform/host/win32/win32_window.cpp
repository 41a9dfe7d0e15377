// The window: the phone screen at a whole factor (StretchDIBits, nearest
// neighbour: crisp pixels; the manifest makes the process DPI-aware, so a
// scaled display shows real pixels too), the status line under it, the title,
// the mouse on the screen, the close button, the factor remembered.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/host/win32/win32_host.h"

void win32_key_down(WPARAM vk, LPARAM flags);
void win32_key_up(LPARAM flags);

namespace {

const int status_lines = 18;  // the status line's height, in phone pixels

struct Window {
    HWND hwnd = nullptr;
    int width = 0, height = 0;  // the phone screen
    int factor = 0;
    std::vector<uint32_t> frame;
    std::wstring status;
    std::wstring title = L"Calculator";
    std::string settings_folder;
    bool pointer_down = false;
};
Window win;

std::wstring wide(const std::string &s)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, s.c_str(), -1, nullptr, 0);
    std::wstring out(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_UTF8, 0, s.c_str(), -1, out.data(), n);
    return out;
}

void paint(HDC dc)
{
    int f = win.factor;
    if (!win.frame.empty()) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = win.width;
        info.bmiHeader.biHeight = -win.height;  // rows top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, 0, 0, win.width * f, win.height * f, 0, 0, win.width, win.height,
                      win.frame.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    }
    RECT line{0, win.height * f, win.width * f, (win.height + status_lines) * f};
    FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    HFONT font = CreateFontW(-12 * f, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                             NONANTIALIASED_QUALITY, 0, L"Tahoma");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    RECT text = line;
    text.left += 3 * f;
    DrawTextW(dc, win.status.c_str(), static_cast<int>(win.status.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);
    DeleteObject(font);
}

void pointer(HostInputKind kind, LPARAM l)
{
    int x = static_cast<short>(LOWORD(l)) / win.factor,
        y = static_cast<short>(HIWORD(l)) / win.factor;
    bool on_screen = x >= 0 && y >= 0 && x < win.width && y < win.height;
    if (kind == HostPointerDown && !on_screen)
        return;
    if (kind == HostPointerMove && !on_screen && !win.pointer_down)
        return;
    if (kind == HostPointerDown) {
        win.pointer_down = true;
        SetCapture(win.hwnd);
    } else if (kind == HostPointerUp) {
        if (!win.pointer_down)
            return;
        win.pointer_down = false;
        ReleaseCapture();
    }
    HostInput input{kind, 0, 0};
    input.x = x;
    input.y = y;
    win32_push(input);
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CLOSE: win32_push(HostInput{HostClose, 0, 0}); return 0;  // the program decides
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (message == WM_SYSKEYDOWN && w == VK_F4)
            break;  // Alt+F4 closes, as everywhere
        win32_key_down(w, l);
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP: win32_key_up(l); return 0;
    case WM_LBUTTONDOWN: pointer(HostPointerDown, l); return 0;
    case WM_MOUSEMOVE: pointer(HostPointerMove, l); return 0;
    case WM_LBUTTONUP: pointer(HostPointerUp, l); return 0;
    default: break;
    }
    return DefWindowProcW(hwnd, message, w, l);
}

void open_window()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = window_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(110));
    wc.lpszClassName = L"CalculatorWindow";
    RegisterClassW(&wc);
    RECT area{0, 0, 1024, 768};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, 100, 100};
    AdjustWindowRect(&frame, style, FALSE);
    int extra_w = frame.right - frame.left - 100, extra_h = frame.bottom - frame.top - 100;
    win.factor = win32_factor_for(
        area.right - area.left - extra_w, area.bottom - area.top - extra_h, win.width,
        win.height + status_lines, win32_read_factor(win.settings_folder));
    RECT client{0, 0, win.width * win.factor, (win.height + status_lines) * win.factor};
    AdjustWindowRect(&client, style, FALSE);
    win.hwnd = CreateWindowExW(0, wc.lpszClassName, win.title.c_str(), style, CW_USEDEFAULT,
                               CW_USEDEFAULT, client.right - client.left,
                               client.bottom - client.top, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(win.hwnd, SW_SHOW);
}

}  // namespace

int win32_factor_for(int area_w, int area_h, int base_w, int base_h, int remembered)
{
    if (base_w <= 0 || base_h <= 0)
        return 1;
    int fits = std::min(area_w / base_w, area_h / base_h);
    if (fits < 1)
        fits = 1;
    if (remembered >= 1 && remembered <= fits)
        return remembered;
    return std::max(1, std::min(fits, fits > 2 ? fits - 1 : fits));
}

int win32_read_factor(const std::string &folder)
{
    if (folder.empty())
        return 0;
    FILE *f = _wfopen(wide(folder + "window-factor").c_str(), L"rb");
    int factor = 0;
    if (f) {
        if (std::fscanf(f, "%d", &factor) != 1 || factor < 1 || factor > 16)
            factor = 0;
        std::fclose(f);
    }
    return factor;
}

void win32_write_factor(const std::string &folder, int factor)
{
    if (folder.empty() || factor < 1)
        return;
    CreateDirectoryW(wide(folder).c_str(), nullptr);
    if (FILE *f = _wfopen(wide(folder + "window-factor").c_str(), L"wb")) {
        std::fprintf(f, "%d\n", factor);
        std::fclose(f);
    }
}

void win32_set_settings_folder(const std::string &folder) { win.settings_folder = folder; }

void win32_close_window()
{
    if (!win.hwnd)
        return;
    win32_write_factor(win.settings_folder, win.factor);
    DestroyWindow(win.hwnd);
    win.hwnd = nullptr;
}

void host_present(const uint32_t *pixels, int width, int height, const HostRect *changed, int count)
{
    win.width = width;
    win.height = height;
    win.frame.assign(pixels, pixels + static_cast<size_t>(width) * height);
    if (!win.hwnd)
        open_window();
    if (!changed) {
        InvalidateRect(win.hwnd, nullptr, FALSE);
    } else {
        for (int i = 0; i < count; ++i) {
            const HostRect &r = changed[i];
            RECT area{r.x * win.factor, r.y * win.factor, (r.x + r.w) * win.factor,
                      (r.y + r.h) * win.factor};
            InvalidateRect(win.hwnd, &area, FALSE);
        }
    }
    UpdateWindow(win.hwnd);
}

void host_set_title(const std::string &title)
{
    win.title = wide(title);
    if (win.hwnd)
        SetWindowTextW(win.hwnd, win.title.c_str());
}

void host_set_status(const std::string &text)
{
    win.status = wide(text);
    if (win.hwnd) {
        RECT line{0, win.height * win.factor, win.width * win.factor,
                  (win.height + status_lines) * win.factor};
        InvalidateRect(win.hwnd, &line, FALSE);
    }
}

// The drawn keypad is not part of this window yet: its tooltips are kept for it.
void host_set_key_help(unsigned, const std::string &) {}

void host_raise_window()
{
    if (!win.hwnd)
        return;
    if (IsIconic(win.hwnd))
        ShowWindow(win.hwnd, SW_RESTORE);
    SetForegroundWindow(win.hwnd);
}
