// The clipboard bridge. The program never calls the clipboard itself: it fills
// a hidden edit, focuses it and sends it the keys Shift+End, Ctrl+C (copy) or
// Ctrl+V (paste), then Home; the Home release, seen by the replacement window
// procedure, ends the operation and hands the edit's text back to the main window.
#include "app/clipboard.h"

#include "app/desktop_frame.h"
#include "app/key_dispatch.h"
#include "app/regions.h"
#include "engine/engine.h"
#include "engine/pasted_number.h"
#include "res/resource_ids.h"

HWND clipboard_edit = nullptr;
int clipboard_busy = 0;
int clipboard_ready = 0;
// The operation under way is a paste: only a paste changes the number; a copy
// leaves it exactly as it was, not as the digits shown.
static int clipboard_pasting = 0;

static void reset_clipboard_bridge()
{
    clipboard_edit = nullptr;
    clipboard_busy = 0;
    clipboard_ready = 0;
    clipboard_pasting = 0;
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_clipboard_bridge);

namespace {

const WCHAR empty_text[] = u"";

// The start of a pasted text is enough to read its number and tell one too
// long: the rest is never looked at.
const int pasted_cells = 256;

// Where the edit shows for the moment of a copy or paste: the bottom strip of
// the client area, pixels.
const int edit_x = 0;
const int edit_height = 20;
const int edit_y = GetSystemMetrics(SM_CYSCREEN) - edit_height;
const int edit_width = GetSystemMetrics(SM_CXSCREEN);

void send_key(BYTE vk, DWORD flags) { keybd_event(vk, 0, flags, 0); }

WNDPROC previous_proc(HWND edit) { return (WNDPROC)GetWindowLongW(edit, GWL_USERDATA); }

void end_clipboard_operation(HWND edit)
{
    ShowWindow(edit, SW_HIDE);
    clipboard_busy = 0;
    // hiding a focused child leaves the focus nowhere here; the keypad must work again
    SetFocus(main_window);
    PostMessageW(main_window, MSG_EDIT_DONE, 0, 0);
}

int key_held(int vk) { return GetKeyState(vk) < 0; }

// The edit's paste shortcuts and message.
int is_paste(UINT message, WPARAM wparam)
{
    if (message == WM_PASTE)
        return 1;
    if (message != WM_KEYDOWN)
        return 0;
    return (wparam == 'V' && key_held(VK_CONTROL)) ||
           (wparam == VK_INSERT && key_held(VK_SHIFT) && !key_held(VK_CONTROL));
}

// A paste into a dialog's value field takes the number as the display's
// paste does, or leaves the field as it was and says why. The clipboard edit
// fetches the text, so that the program still never calls the clipboard itself.
void paste_number_into(HWND field)
{
    SetWindowTextW(clipboard_edit, empty_text);
    SendMessageW(clipboard_edit, WM_PASTE, 0, 0);
    WCHAR pasted[pasted_cells];
    int length = GetWindowTextW(clipboard_edit, pasted, pasted_cells);
    SetWindowTextW(clipboard_edit, empty_text);
    EntryLine number;
    PasteReading reading = read_pasted_number(pasted, (size_t)length, Decimal, number);
    if (reading == PastedNumber) {
        SendMessageW(field, EM_REPLACESEL, TRUE, (LPARAM)number);
        return;
    }
    note_refused(paste_refusal_text(reading));
    update_desktop_frame();
}

}  // namespace

HRESULT subclass_edit(HWND edit)
{
    if (GetWindowLongW(edit, GWL_USERDATA) != 0)
        return E_FAIL;  // already subclassed, or the slot is taken
    SetLastError(0);
    SetWindowLongW(edit, GWL_USERDATA, GetWindowLongW(edit, GWL_WNDPROC));
    if (GetLastError() == 0) {
        SetWindowLongW(edit, GWL_WNDPROC, (LONG_PTR)edit_translate_proc);
        if (GetLastError() == 0)
            return S_OK;
    }
    return HRESULT_FROM_WIN32(GetLastError());
}

LRESULT edit_translate_proc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam)
{
    WNDPROC previous = previous_proc(edit);
    if (clipboard_busy) {
        if (message == WM_KEYUP && wparam == VK_HOME) {  // the last key of a copy or paste
            end_clipboard_operation(edit);
            return 0;
        }
    } else if (message == WM_CHAR && (wparam == u'*' || wparam == u'#')) {
        wparam = u'.';  // the keypad has no point key
    } else if (edit != clipboard_edit && clipboard_edit && is_paste(message, wparam)) {
        paste_number_into(edit);
        return 0;
    }
    return CallWindowProcW(previous, edit, message, wparam, lparam);
}

void send_key_chord(BYTE hold, BYTE tap)
{
    send_key(hold, KEYEVENTF_SILENT);
    if (LOBYTE(tap) != 0) {
        send_key(tap, KEYEVENTF_SILENT);
        send_key(tap, KEYEVENTF_KEYUP | KEYEVENTF_SILENT);
    }
    send_key(hold, KEYEVENTF_KEYUP | KEYEVENTF_SILENT);
}

void create_clipboard_edit(HWND window)
{
    clipboard_edit =
        CreateWindowExW(0, WC_EDITW, u"", WS_CHILD | ES_NUMBER | ES_NOHIDESEL, edit_x, edit_y,
                        edit_width, edit_height, window, nullptr, app_instance, nullptr);
    if (!clipboard_edit)
        return;
    ShowWindow(clipboard_edit, SW_SHOW);
    UpdateWindow(clipboard_edit);
    clipboard_ready = subclass_edit(clipboard_edit) == S_OK;
    ShowWindow(clipboard_edit, SW_HIDE);
}

int copy_to_clipboard()
{
    if (!clipboard_edit || !clipboard_ready)
        return 1;
    clipboard_busy = 1;
    clipboard_pasting = 0;
    ShowWindow(clipboard_edit, SW_SHOW);
    SetWindowTextW(clipboard_edit, calc_state.entry_line);
    SetFocus(clipboard_edit);
    send_key_chord(VK_SHIFT, VK_END);  // select from the caret at the start to the end
    send_key_chord(VK_CONTROL, 'C');   // the edit copies the selection
    send_key_chord(VK_HOME, 0);        // its release ends the operation
    return 1;
}

int paste_from_clipboard()
{
    if (!clipboard_edit || !clipboard_ready)
        return 1;
    clipboard_busy = 1;
    clipboard_pasting = 1;
    SetWindowTextW(clipboard_edit, empty_text);
    ShowWindow(clipboard_edit, SW_SHOW);
    SetFocus(clipboard_edit);
    send_key_chord(VK_CONTROL, 'V');  // the edit inserts the clipboard text
    send_key_chord(VK_HOME, 0);
    return 1;
}

int paste_text(const WCHAR *text)
{
    if (!clipboard_edit || !clipboard_ready || clipboard_busy)
        return 1;
    clipboard_pasting = 1;
    SetWindowTextW(clipboard_edit, text);
    return on_edit_done();  // what a paste does with the edit's text
}

int on_edit_done()
{
    if (clipboard_pasting) {
        WCHAR pasted[pasted_cells];
        int length = GetWindowTextW(clipboard_edit, pasted, pasted_cells);
        EntryLine number;
        PasteReading reading =
            read_pasted_number(pasted, (size_t)length, options.representation, number);
        if (reading == PastedNumber) {
            wide_copy(calc_state.entry_line, entry_line_cells, number);
            parse_entry_line();
            format_value(calc_state.current_value);
        } else {
            note_refused(paste_refusal_text(reading));  // the number stays as it was
        }
    }
    invalidate_display_region();  // where the edit showed for the moment
    return 1;
}
