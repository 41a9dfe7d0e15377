// The window record behind an HWND, shared by the families of the layer
// (windows, messages, painting, dialogs, controls, the shell). Not seen by the
// calculator.
//
// Drawing model: every top-level window owns a Surface as large as its client
// area; its children draw into that surface at their own offsets. The screen
// is composed from the topmost visible top-level window: the title strip, its
// surface, the soft-key strip, then any open popup menu on top.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/shown_windows.h"
#include "platform/surface.h"
#include "platform/types.h"
#include "platform/user/window.h"

struct WindowObject {
    HWND handle = nullptr;
    std::u16string class_name;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    UINT class_style = 0;
    HBRUSH background = nullptr;  // the class brush, used to erase
    DWORD style = 0;
    DWORD ex_style = 0;
    int id = 0;                  // a child's control identifier
    HWND parent = nullptr;       // children only
    HWND owner = nullptr;        // top-level windows: the window they belong to (dialogs)
    std::vector<HWND> children;  // in creation order = tab order
    RECT rect{};  // in the parent's client coordinates; top-level: screen coordinates
                  // (CW_USEDEFAULT: {0, client_top, screen_width, client_top + client_height})
    std::u16string text;
    LONG_PTR user_data = 0;      // GWL_USERDATA
    LONG_PTR dialog_slots[3]{};  // DWL_MSGRESULT, DWL_DLGPROC, DWL_USER of a dialog
    HFONT font = nullptr;        // WM_SETFONT
    bool destroying = false;

    // Painting: one invalid rectangle (the union of what was invalidated).
    bool has_invalid = false;
    bool erase = false;
    RECT invalid{};

    // Top-level windows only.
    std::unique_ptr<Surface> surface;
    HWND menu_bar = nullptr;  // the soft-key menu bar made for it by SHCreateMenuBar

    // State of a control, dialog or menu bar, kept by the family that owns it.
    std::shared_ptr<void> family_state;
};

// The record of a live window, or null for an unknown or destroyed handle.
WindowObject *window_object(HWND window);

// A family's state of a live window, made on its first message; null for an
// unknown or destroyed handle.
template <class State>
State *family_state_of(HWND window)
{
    WindowObject *object = window_object(window);
    if (!object)
        return nullptr;
    if (!object->family_state)
        object->family_state = std::make_shared<State>();
    return static_cast<State *>(object->family_state.get());
}
// The top-level window that a window belongs to (itself when top-level).
HWND window_root(HWND window);
// Offset of a window's client area inside its root's surface.
POINT window_offset_in_root(HWND window);
// top_level_windows(): platform/shown_windows.h.
HWND topmost_window();
// The program's main window: the first unowned top-level window that is still
// alive (the desktop window stands for it); null when none.
HWND first_unowned_window();
// Marks the screen as changed, so that the next idle moment presents it: all
// of it, the part of a window's client area that was drawn (client
// coordinates of that window), or one of the shell's strips.
void screen_changed();
void screen_changed_in(HWND window, const RECT &client_area);
void screen_strip_changed(bool title);

// Makes sure a window class of the layer's own (the menu bar, the message
// box) is registered; asked before each use, because a reset of the layer
// forgets the classes registered so far. False when it cannot be.
bool ensure_layer_class(const char16_t *class_name, WNDPROC proc);

// The window procedure of a built-in control class (EDIT, LISTBOX, BUTTON,
// STATIC, msctls_updown32; any case), or null. CreateWindowExW asks it after
// the registered classes.
WNDPROC builtin_control_proc(const std::u16string &class_name);
