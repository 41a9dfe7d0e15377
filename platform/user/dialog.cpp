// Modal dialogs from templates: the dialog window and its items, the nested
// message loop with the owner disabled, the dialog procedure's conventions
// (WM_INITDIALOG, handled-or-not, DWL_MSGRESULT), the keys of a dialog on the
// phone (Up/Down between controls, the action key, Back), and the item calls.
// Not imitated: modeless dialogs, IsDialogMessage for other loops, dialog
// fonts (the system font is always used), group moves, mnemonics.

#include <algorithm>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/controls/controls_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/resource.h"
#include "platform/screen_geometry.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/shell_hooks.h"
#include "platform/user/window.h"
#include "platform/user/window_object.h"

#define ERROR_CONTROL_ID_NOT_FOUND 1421L
#define ERROR_WINDOW_NOT_DIALOG 1420L

namespace {

// Dialog units to pixels, in one place. Across: the widest dialog (112
// units) fills the 176-pixel screen. Down: 7/4 pixel a unit, so that an
// 8-unit label holds a 14-pixel line of the 12-pixel system font and the
// tallest dialog (94 units, 165 pixels) fits the 180-pixel client area.
const int dialog_units_across = 112;
const int dialog_pixels_down = 7;
const int dialog_units_down = 4;

LONG units_to_x(LONG units)
{
    return (units * screen_width + dialog_units_across / 2) / dialog_units_across;
}

LONG units_to_y(LONG units)
{
    return (units * dialog_pixels_down + dialog_units_down / 2) / dialog_units_down;
}

struct DialogState {
    bool ended = false;
    INT_PTR result = 0;
};

DialogState *dialog_state(HWND window)
{
    if (!is_control_class(window, dialog_class_name))
        return nullptr;
    return family_state_of<DialogState>(window);
}

DLGPROC dialog_proc_of(HWND dialog)
{
    return reinterpret_cast<DLGPROC>(GetWindowLongW(dialog, DWL_DLGPROC));
}

bool inside(HWND dialog, HWND window)
{
    for (WindowObject *w = window_object(window); w; w = window_object(w->parent)) {
        if (window == dialog)
            return true;
        if (!(w->style & WS_CHILD))
            return false;
        window = w->parent;
    }
    return false;
}

bool is_direct_child(HWND dialog, HWND window)
{
    WindowObject *w = window_object(window);
    return w && w->parent == dialog && (w->style & WS_CHILD);
}

// Controls that the focus visits, in tab order: the tab stops, and on the
// phone every enabled edit, list box and button as well (templates often
// leave WS_TABSTOP off them). Up-downs leave the focus to their buddy.
bool takes_focus(HWND control)
{
    WindowObject *w = window_object(control);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_DISABLED))
        return false;
    if (is_control_class(control, UPDOWN_CLASSW) || is_control_class(control, WC_STATICW))
        return false;
    return (w->style & WS_TABSTOP) || is_control_class(control, WC_EDITW) ||
           is_control_class(control, WC_LISTBOXW) || is_control_class(control, WC_BUTTONW);
}

std::vector<HWND> focus_order(HWND dialog)
{
    std::vector<HWND> order;
    if (WindowObject *d = window_object(dialog))
        for (HWND child : d->children)
            if (takes_focus(child))
                order.push_back(child);
    return order;
}

HWND first_focus_control(HWND dialog)
{
    std::vector<HWND> order = focus_order(dialog);
    return order.empty() ? nullptr : order.front();
}

enum class Entry { Opening, Moved };

// Gives a control the focus as the dialog's keys do. An edit the focus moved
// to has its whole text selected, so that typing replaces it; the first one
// of a dialog that opens gets its caret at the end, ready to go on typing.
void focus_control(HWND dialog, HWND control, Entry entry = Entry::Opening)
{
    if (!control) {
        SetFocus(dialog);
        return;
    }
    SetFocus(control);
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
        WPARAM end = static_cast<WPARAM>(GetWindowTextLengthW(control));
        SendMessageW(control, EM_SETSEL, entry == Entry::Moved ? 0 : end, static_cast<LPARAM>(end));
    }
}

void move_focus(HWND dialog, HWND from, int direction)
{
    std::vector<HWND> order = focus_order(dialog);
    if (order.empty())
        return;
    int n = static_cast<int>(order.size());
    auto at = std::find(order.begin(), order.end(), from);
    int next = at == order.end() ? (direction > 0 ? 0 : n - 1)
                                 : ((static_cast<int>(at - order.begin()) + direction) % n + n) % n;
    focus_control(dialog, order[next], Entry::Moved);
}

void send_command(HWND dialog, WORD id)
{
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// The PC keyboard's Enter where the action key does nothing (the dialog does
// not handle IDOK): the left soft key, "Ok", as a desktop dialog's default button.
void desktop_enter(HWND dialog)
{
    DLGPROC proc = dialog_proc_of(dialog);
    SetWindowLongW(dialog, DWL_MSGRESULT, 0);
    if (proc && proc(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0))
        return;
    if (IsWindow(dialog) && !shell_press_soft_key(0))
        send_command(dialog, IDOK);
}

bool shift_held() { return GetKeyState(VK_SHIFT) < 0; }

// The keys in a dialog: the phone's, and the PC keyboard's Tab, Escape and
// Enter. True when the dialog used the key. Back reaches this only when no
// menu bar took it over (the shell turns a taken Back into WM_HOTKEY before
// it becomes a key message); the PC's Escape always does.
bool dialog_key(HWND dialog, MSG &msg)
{
    if (msg.message != WM_KEYDOWN || !inside(dialog, msg.hwnd))
        return false;
    const BYTE scan = key_scan_code(msg.lParam);
    if (msg.wParam == VK_ESCAPE && scan == scan_code_escape) {
        send_command(dialog, IDCANCEL);  // whatever has the focus: never an erase
        return true;
    }
    HWND control = msg.hwnd;
    LRESULT code = control == dialog ? 0
                                     : SendMessageW(control, WM_GETDLGCODE, msg.wParam,
                                                    reinterpret_cast<LPARAM>(&msg));
    if (code & DLGC_WANTALLKEYS)
        return false;
    switch (msg.wParam) {
    case VK_UP:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS)
            return false;
        move_focus(dialog, control, msg.wParam == VK_DOWN ? 1 : -1);
        return true;
    case VK_TAB: move_focus(dialog, control, shift_held() ? -1 : 1); return true;
    case VK_RETURN:
        if (code & DLGC_BUTTON)
            SendMessageW(control, BM_CLICK, 0, 0);  // a check box toggles
        else if (scan == scan_code_enter)
            desktop_enter(dialog);
        else
            send_command(dialog, IDOK);
        return true;
    case VK_ESCAPE: send_command(dialog, IDCANCEL); return true;
    default: return false;
    }
}

// The focus stays inside the dialog while it is on top: a control that was
// disabled or hidden under the focus hands it on.
void keep_focus_inside(HWND dialog)
{
    if (topmost_window() != dialog)
        return;
    HWND focus = GetFocus();
    if (focus == dialog)
        return;  // nothing in it takes the focus
    if (focus && inside(dialog, focus) && (!is_direct_child(dialog, focus) || takes_focus(focus)))
        return;
    focus_control(dialog, first_focus_control(dialog));
}

bool create_items(HWND dialog, HINSTANCE instance, const DialogTemplate &t)
{
    for (WORD i = 0; i < t.item_count; ++i) {
        const DialogItemTemplate &item = t.items[i];
        RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
        MapDialogRect(dialog, &r);
        // Items are always visible and children, as resource compilers make them.
        HWND control = CreateWindowExW(
            item.ex_style, item.class_name, item.text, item.style | WS_CHILD | WS_VISIBLE, r.left,
            r.top, r.right - r.left, r.bottom - r.top, dialog,
            reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)), instance, nullptr);
        if (!control)
            return false;
    }
    return true;
}

// Runs the nested loop until EndDialog or WM_QUIT (posted again for the
// outer loop). False when the loop ended by WM_QUIT.
bool run_modal_loop(HWND dialog)
{
    for (;;) {
        DialogState *s = dialog_state(dialog);
        if (!s || s->ended)
            return true;
        MSG msg;
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (!dialog_key(dialog, msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (IsWindow(dialog))
            keep_focus_inside(dialog);
    }
}

LRESULT default_dialog_message(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_SETFOCUS:
        // The dialog passes the focus on to its first control.
        if (HWND first = first_focus_control(dialog))
            focus_control(dialog, first);
        return 0;
    case WM_CLOSE: send_command(dialog, IDCANCEL); return 0;
    default: return DefWindowProcW(dialog, message, wparam, lparam);
    }
}

}  // namespace

const char16_t dialog_class_name[] = u"#32770";  // the real system's name for the dialog class

LRESULT dialog_window_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_CREATE) {
        if (WindowObject *d = window_object(dialog))
            d->background = GetStockObject(WHITE_BRUSH);
    }
    if (DLGPROC proc = dialog_proc_of(dialog)) {
        SetWindowLongW(dialog, DWL_MSGRESULT, 0);
        INT_PTR handled = proc(dialog, message, wparam, lparam);
        if (handled)
            return IsWindow(dialog) ? GetWindowLongW(dialog, DWL_MSGRESULT) : 0;
        if (!IsWindow(dialog))
            return 0;
    }
    // A double click on a list's item that the dialog leaves alone is "Ok", as Enter.
    if (message == WM_COMMAND && HIWORD(wparam) == LBN_DBLCLK) {
        desktop_enter(dialog);
        return 0;
    }
    return default_dialog_message(dialog, message, wparam, lparam);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialog_template, HWND owner,
                                DLGPROC proc, LPARAM init_param)
{
    if (!dialog_template || (owner && !IsWindow(owner))) {
        SetLastError(dialog_template ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return -1;
    }
    HWND owner_root = owner ? window_root(owner) : nullptr;
    HWND previous_focus = GetFocus();
    DWORD style = (dialog_template->style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
    // The shell makes every dialog fill the client area of the screen.
    HWND dialog =
        CreateWindowExW(dialog_template->ex_style, dialog_class_name, dialog_template->caption,
                        style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        owner_root, nullptr, instance, nullptr);
    if (!dialog)
        return -1;
    SetWindowLongW(dialog, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (!create_items(dialog, instance, *dialog_template)) {
        DestroyWindow(dialog);
        return -1;
    }

    bool owner_was_enabled = owner_root && IsWindowEnabled(owner_root);
    if (owner_was_enabled)
        EnableWindow(owner_root, FALSE);
    HWND first = first_focus_control(dialog);
    INT_PTR set_focus =
        proc ? proc(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init_param) : TRUE;
    if (IsWindow(dialog)) {
        if (set_focus)
            focus_control(dialog, first_focus_control(dialog));  // init may have disabled some
        ShowWindow(dialog, SW_SHOW);
        if (!GetFocus() || !inside(dialog, GetFocus()))
            focus_control(dialog, first_focus_control(dialog));
    }
    bool quit = IsWindow(dialog) && !run_modal_loop(dialog);
    DialogState *s = dialog_state(dialog);
    INT_PTR result = s && s->ended && !quit ? s->result : 0;

    // The owner is enabled again before the dialog goes, so that it becomes active.
    if (owner_was_enabled && IsWindow(owner_root))
        EnableWindow(owner_root, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    if (previous_focus && IsWindow(previous_focus) && window_root(previous_focus) == owner_root)
        SetFocus(previous_focus);
    else if (owner_root && IsWindow(owner_root))
        SetFocus(owner_root);
    return result;
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC proc,
                        LPARAM init_param)
{
    HRSRC found = FindResourceW(instance, name, RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    auto dialog_template = static_cast<LPCDLGTEMPLATEW>(loaded ? LockResource(loaded) : nullptr);
    if (!dialog_template)
        return -1;
    return DialogBoxIndirectParamW(instance, dialog_template, owner, proc, init_param);
}

bool is_dialog_window(HWND window) { return dialog_state(window) != nullptr; }

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogState *s = dialog_state(dialog);
    if (!s) {
        SetLastError(IsWindow(dialog) ? ERROR_WINDOW_NOT_DIALOG : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    s->ended = true;
    s->result = result;
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    WindowObject *d = window_object(dialog);
    if (!d) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    for (HWND child : d->children) {
        WindowObject *c = window_object(child);
        if (c && static_cast<WORD>(c->id) == static_cast<WORD>(id))
            return child;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageW(item, message, wparam, lparam) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int count)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        if (buffer && count > 0)
            buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(item, buffer, count));
}

BOOL MapDialogRect(HWND dialog, RECT *rect)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    rect->left = units_to_x(rect->left);
    rect->right = units_to_x(rect->right);
    rect->top = units_to_y(rect->top);
    rect->bottom = units_to_y(rect->bottom);
    return TRUE;
}
