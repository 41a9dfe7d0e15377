// The Windows clipboard, as UTF-16 text (CF_UNICODETEXT).
#include <windows.h>

#include <cstring>

#include "platform/host/win32/win32_host.h"

bool host_clipboard_set(const std::string &text)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (static_cast<size_t>(n) + 1) * sizeof(wchar_t));
    if (!memory)
        return false;
    auto *w = static_cast<wchar_t *>(GlobalLock(memory));
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), w, n);
    w[n] = 0;
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    bool ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!ok)
        GlobalFree(memory);  // the clipboard took it only on success
    return ok;
}

bool host_clipboard_get(std::string *text)
{
    if (!OpenClipboard(nullptr))
        return false;
    bool ok = false;
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (auto *w = static_cast<const wchar_t *>(GlobalLock(memory))) {
            int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
            text->assign(n > 0 ? n - 1 : 0, '\0');
            if (n > 1)
                WideCharToMultiByte(CP_UTF8, 0, w, -1, text->data(), n, nullptr, nullptr);
            GlobalUnlock(memory);
            ok = true;
        }
    }
    CloseClipboard();
    return ok;
}
