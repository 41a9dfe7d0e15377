// The Windows clipboard, as UTF-16 text (CF_UNICODETEXT).
#include <windows.h>

#include <cstring>

#include "platform/host/win32/win32_host.h"
#include "platform/host/win32/win32_text.h"

// Each call opens the clipboard, makes one transfer and closes it again. Setting fills its memory
// block before opening, so a failed allocation leaves the clipboard's old content alone.
bool host_clipboard_set(const std::string &text)
{
    std::wstring wide = win32_wide(text);
    // The extra unit is the terminating zero, which marks the text's end for readers.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (!memory)
        return false;
    std::memcpy(GlobalLock(memory), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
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
    // The handle stays the clipboard's own: it is unlocked, not freed. Without text there, *text
    // keeps its value.
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (auto *w = static_cast<const wchar_t *>(GlobalLock(memory))) {
            *text = win32_utf8(w);
            GlobalUnlock(memory);
            ok = true;
        }
    }
    CloseClipboard();
    return ok;
}
