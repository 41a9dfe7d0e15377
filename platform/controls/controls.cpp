// The built-in control classes: which window procedure stands behind each
// class name, and what the controls share (notifications to the parent, the
// messages they all answer alike).

#include <cstring>

#include "platform/controls/controls.h"
#include "platform/controls/controls_internal.h"
#include "platform/kernel/wide_string.h"
#include "platform/user/message.h"
#include "platform/user/window_object.h"

// Ties class names to window procedures and gives the controls one common way to answer messages
// and to report to their parent. A control's own procedure sees a message first and may hand it on
// to control_default_proc, which ends in DefWindowProcW. Nothing is cached here: the window's
// object is looked up from its handle on each call.
LRESULT edit_window_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT listbox_window_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT button_window_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT static_window_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT updown_window_proc(HWND, UINT, WPARAM, LPARAM);

namespace {

struct BuiltinClass {
    const char16_t *name;
    WNDPROC proc;
};

// clang-format off
// class name        window procedure
const BuiltinClass builtin_classes[] = {
    {WC_EDITW,        edit_window_proc},
    {WC_LISTBOXW,     listbox_window_proc},
    {WC_BUTTONW,      button_window_proc},
    {WC_STATICW,      static_window_proc},
    {UPDOWN_CLASSW,   updown_window_proc},
    {dialog_class_name, dialog_window_proc},
};
// clang-format on

}  // namespace

// Walks the table in order, ignoring letter case, so "EDIT" and "edit" find the same entry. A name
// that is not in the table gives null, which the caller has to check for.
WNDPROC builtin_control_proc(const std::u16string &class_name)
{
    for (const BuiltinClass &c : builtin_classes)
        if (wide_compare_nocase(class_name.c_str(), c.name) == 0)
            return c.proc;
    return nullptr;
}

bool is_control_class(HWND window, const char16_t *class_name)
{
    WindowObject *object = window_object(window);
    return object && wide_compare_nocase(object->class_name.c_str(), class_name) == 0;
}

void notify_parent(HWND control, WORD code)
{
    WindowObject *object = window_object(control);
    if (!object || !object->parent)
        return;
    // The parent's handler runs before this returns and may ask the control for its state, so
    // callers finish their own update first. The id is cut to 16 bits: 0x10005 arrives as 5.
    SendMessageW(object->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(object->id), code),
                 reinterpret_cast<LPARAM>(control));
}

LRESULT control_default_proc(HWND control, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcW(control, message, wparam, lparam);
        InvalidateRect(control, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE: InvalidateRect(control, nullptr, TRUE); return 0;
    case WM_SETFONT:
        if (WindowObject *object = window_object(control))
            object->font = reinterpret_cast<HFONT>(wparam);
        // lparam is the sender's redraw flag; with 0 the font is kept but shows only at the next
        // paint.
        if (lparam)
            InvalidateRect(control, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND: return 1;  // the paint fills the whole control
    default: return DefWindowProcW(control, message, wparam, lparam);
    }
}
