// The main window: creation builds the soft-key menu bar and the check marks,
// messages are routed to the dispatcher, the commands and the clipboard
// bridge, the paint draws the keypad picture then the display above it.
#include "app/main_window.h"

#include "app/clipboard.h"
#include "app/commands.h"
#include "app/desktop_frame.h"
#include "app/desktop_keys.h"
#include "app/key_dispatch.h"
#include "app/regions.h"
#include "app/tape.h"
#include "app/tape_file.h"
#include "engine/engine.h"
#include "lists/list_dialogs.h"
#include "lists/lists.h"
#include "res/resource_ids.h"
#include "skin/skin.h"
#include "ui/main_menu.h"

extern const WCHAR main_window_class[] = u"MirovelCalc";

namespace {

// The Back key loses its default action and arrives as WM_HOTKEY, its release with MOD_KEYUP.
const WORD back_key_flags = SHMBOF_NODEFAULT | SHMBOF_NOTIFY;

void take_over_back_key(HWND bar)
{
    SendMessageW(bar, SHCMBM_OVERRIDEKEY, VK_TBACK, MAKELPARAM(back_key_flags, back_key_flags));
}

int create_menu_bar(HWND window)
{
    SHMENUBARINFO info = {};
    info.cbSize = sizeof info;
    info.hwndParent = window;
    info.nToolBarId = IDR_MAIN_MENU;
    info.hInstRes = app_instance;
    if (!SHCreateMenuBar(&info))
        return 0;
    take_over_back_key(info.hwndMB);
    return 1;
}

// Copy and paste cannot finish without the edit's replacement procedure.
void offer_clipboard_commands()
{
    HMENU popup = soft_key_popup(main_window, IDM_FUNCTIONS);
    if (!popup)
        return;
    UINT state = clipboard_ready ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(popup, IDM_COPY, MF_BYCOMMAND | state);
    EnableMenuItem(popup, IDM_PASTE, MF_BYCOMMAND | state);
}

void on_paint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT rect;
    GetClientRect(window, &rect);
    // either picture stands on the bottom edge, sets keypad_top and lowers rect.bottom to it
    LONG client_bottom = rect.bottom;
    if (skin.use_builtin_pictures)
        draw_builtin_picture(dc, rect);
    else
        draw_keypad_picture(dc, rect);
    // No picture drawn: the display is the whole client area, so the display
    // region must be too, or a typed digit would invalidate nothing.
    if (rect.bottom == client_bottom)
        keypad_top = client_bottom;
    draw_display(dc, rect);
    EndPaint(window, &paint);
}

void on_destroy(HWND window)
{
    if (system_font_height != 0) {  // the display font was made at a paint
        DeleteObject(display_font);
        display_font = nullptr;
        system_font_height = 0;
    }
    if (multi_tap_timer != 0) {
        KillTimer(window, multi_tap_timer);
        multi_tap_timer = 0;
    }
    PostQuitMessage(0);
}

UINT last_key_down = 0;  // the WM_KEYDOWN just handled, whose character may follow

int is_modifier(UINT key) { return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU; }

// A phone key that changes nothing, or a key that is not ours, is named on
// the desktop frame's status line; what a key says itself (an undo) stays.
// Each key that changes the calculation is a step to undo.
LRESULT on_main_key_down(UINT key)
{
    last_key_down = key;
    CalcSnapshot before = take_calc_snapshot();
    if (!is_modifier(key))
        note_key_accepted();
    undo_begin();
    int handled = on_key_down(key);
    if (!handled || (is_phone_key(key) && nothing_changed_since(before))) {
        if (!is_modifier(key))
            note_refused_key(key);
    }
    WCHAR name[undo_name_cells];
    desktop_key_name(key, name, undo_name_cells);
    undo_end(name);
    return handled ? 0 : 1;  // WM_KEYDOWN answers 0 when it was processed
}

// A character typed without a key of ours: the desktop's point and operator
// characters, and what an input method or Caps Lock sends as text alone.
LRESULT on_main_char(WCHAR ch)
{
    UINT key = last_key_down;
    last_key_down = 0;
    if (char_comes_from_key(ch, key))
        return 0;  // its WM_KEYDOWN was the key
    CalcSnapshot before = take_calc_snapshot();
    undo_begin();
    if (!on_desktop_char(ch) || nothing_changed_since(before))
        note_refused_char(ch);
    else
        note_key_accepted();
    WCHAR name[undo_name_cells];
    desktop_char_name(ch, name, undo_name_cells);
    undo_end(name);
    return 0;
}

// What a step of a command or a paste is called when it is undone.
const WCHAR command_step_name[] =
    TRANSLATABLE(u"\u043A\u043E\u043C\u0430\u043D\u0434\u0430");  // "команда"
const WCHAR paste_step_name[] =
    TRANSLATABLE(u"\u0432\u0441\u0442\u0430\u0432\u043A\u0430");  // "вставка"

UINT pointer_key = 0;  // the keypad key a press on the picture holds down

void reset_main_window_input()
{
    pointer_key = 0;
    last_key_down = 0;
}
[[maybe_unused]] const int reset_added = add_reset_hook(reset_main_window_input);

// A press on a key of the keypad picture is that key, pressed until the release.
void on_button_down(LPARAM lparam)
{
    int index = picture_key_at((short)LOWORD(lparam), (short)HIWORD(lparam), client_rect.bottom);
    if (index < 0 || pointer_key)
        return;
    pointer_key = phone_keys[index];
    keybd_event((BYTE)pointer_key, 0, 0, 0);
}

void on_button_up()
{
    if (!pointer_key)
        return;
    keybd_event((BYTE)pointer_key, 0, KEYEVENTF_KEYUP, 0);
    pointer_key = 0;
}

}  // namespace

int on_create(HWND window)
{
    if (!create_menu_bar(window))
        return -1;
    main_window = window;
    if (options.digit_grouping)
        check_grouping_item(1);
    // with the stored values these only put the check marks on
    set_angle_unit(options.angle_unit);
    set_representation(options.representation);
    reload_currencies(window);  // the currencies before the constants
    reload_constants(window);
    create_clipboard_edit(window);
    install_edit_translation = subclass_edit;  // the list dialogs' value fields share it
    offer_clipboard_commands();
    return 0;
}

LRESULT main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    main_window = window;
    GetClientRect(window, &client_rect);
    switch (message) {
    case WM_CREATE: return on_create(window);
    case WM_DESTROY: on_destroy(window); return 1;
    case WM_HIBERNATE:  // out of sight, it may be ended unasked
        save_options();
        save_tape();
        return 0;
    case WM_PAINT: on_paint(window); return 1;
    case WM_KEYDOWN: {
        LRESULT result = on_main_key_down((UINT)wparam);
        update_desktop_frame();
        return result;
    }
    case WM_CHAR:
        on_main_char((WCHAR)wparam);
        update_desktop_frame();
        return 0;
    case WM_COMMAND: {
        undo_begin();
        int ours = run_command(wparam);
        undo_end(translated_text(command_step_name));
        update_desktop_frame();
        if (ours)
            return 1;
        break;
    }
    case WM_LBUTTONDOWN: on_button_down(lparam); return 0;
    case WM_LBUTTONUP: on_button_up(); return 0;
    case WM_TIMER: return on_tap_timer();
    case WM_HOTKEY:
        undo_begin();
        on_back_key(lparam);
        undo_end(u"Back");
        note_key_accepted();
        update_desktop_frame();
        return 1;
    case WM_TAPE_PICK: {
        LRESULT result = take_tape_result((int)wparam);
        note_key_accepted();  // what a refused key left on the status line goes
        update_desktop_frame();
        return result;
    }
    case WM_TAPE_CLEAR: clear_tape(); return 0;
    case MSG_TAP_BEGIN: return on_tap_begin();
    case MSG_TAP_END: return on_tap_end();
    case MSG_EDIT_DONE: {
        undo_begin();
        LRESULT result = on_edit_done();
        undo_end(translated_text(paste_step_name));
        update_desktop_frame();
        return result;
    }
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
