// The fields of the list dialogs: a name field takes only what a list file
// can keep in a name, so no name is ever written as wrong bytes nor as a
// comment; a value field gets the keypad's point translation.
#include "lists/list_dialogs.h"
#include "lists/lists.h"

HRESULT (*install_edit_translation)(HWND edit) = nullptr;

static void reset_name_fields() { install_edit_translation = nullptr; }
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_name_fields);

namespace {

WNDPROC previous_proc(HWND edit) { return (WNDPROC)GetWindowLongW(edit, GWL_USERDATA); }

bool is_paste(UINT message, WPARAM wparam)
{
    if (message == WM_PASTE)
        return true;
    if (message != WM_KEYDOWN)
        return false;
    // the edit's own shortcuts: Ctrl+V and Shift+Insert
    return (wparam == 'V' && GetKeyState(VK_CONTROL) < 0) ||
           (wparam == VK_INSERT && GetKeyState(VK_SHIFT) < 0);
}

// The text loses the characters a name cannot hold, and the ";" that would
// stand first; the caret goes back where it was, less what went before it.
void drop_refused(HWND edit)
{
    int length = GetWindowTextLengthW(edit);
    LPWSTR text = (LPWSTR)LocalAlloc(LMEM_FIXED, (size_t)(length + 1) * sizeof(WCHAR));
    if (!text)
        return;
    GetWindowTextW(edit, text, length + 1);
    DWORD caret = 0;
    SendMessageW(edit, EM_GETSEL, 0, (LPARAM)&caret);
    int kept = 0, kept_before_caret = 0;
    for (int i = 0; text[i]; ++i) {
        if (!name_can_hold(text[i]) || (kept == 0 && !name_can_start(text[i])))
            continue;
        text[kept++] = text[i];
        kept_before_caret += i < (int)caret;
    }
    if (kept < length) {
        text[kept] = 0;
        SetWindowTextW(edit, text);
        SendMessageW(edit, EM_SETSEL, (WPARAM)kept_before_caret, kept_before_caret);
    }
    LocalFree(text);
}

// Whether the message may have changed the edit's text.
bool may_change_text(UINT message, WPARAM wparam)
{
    return message == WM_CHAR || message == WM_PASTE || message == WM_CUT || message == WM_CLEAR ||
           message == EM_REPLACESEL ||
           (message == WM_KEYDOWN &&
            (wparam == VK_DELETE || is_paste(message, wparam) || wparam == 'X'));
}

LRESULT name_field_proc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam)
{
    WNDPROC previous = previous_proc(edit);
    // control characters are the edit's (Back's backspace among them)
    if (message == WM_CHAR && wparam >= 0x20 && !name_can_hold((WCHAR)wparam))
        return 0;
    if (message == WM_CHAR && !name_can_start((WCHAR)wparam)) {
        DWORD start = 0;
        SendMessageW(edit, EM_GETSEL, (WPARAM)&start, 0);
        if (start == 0)
            return 0;
    }
    LRESULT result = CallWindowProcW(previous, edit, message, wparam, lparam);
    // an erase or a paste may leave ";" first, or bring in what a name cannot hold
    if (may_change_text(message, wparam))
        drop_refused(edit);
    return result;
}

}  // namespace

bool name_can_start(WCHAR c) { return c != u';'; }

bool name_can_hold(WCHAR c)
{
    if (c == u'=')
        return false;
    WCHAR one[2] = {c, 0};
    char byte[2];
    wide_to_bytes(one, byte, sizeof byte);
    if (byte[0] == 0)
        return false;  // it would end the name
    WCHAR back[2];
    bytes_to_wide(back, 2, byte);
    return back[0] == c;
}

void guard_name_field(HWND edit)
{
    if (!edit || GetWindowLongW(edit, GWL_USERDATA) != 0)
        return;  // the slot is taken
    SetWindowLongW(edit, GWL_USERDATA, GetWindowLongW(edit, GWL_WNDPROC));
    SetWindowLongW(edit, GWL_WNDPROC, (LONG_PTR)name_field_proc);
}

void translate_value_field(HWND dialog, int control)
{
    HWND edit = GetDlgItem(dialog, control);
    if (install_edit_translation && install_edit_translation(edit) == 0)
        return;
    MessageBoxW(dialog, u"Can't set translation", u"Error", MB_OK);
}
