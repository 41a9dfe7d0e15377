// What every dialog of the program shares: its template among the program's
// resources, the whole screen, soft keys "Ok" and "Отмена", and its ending.
#pragma once

#include <cstddef>

#include "platform/winapi.h"

// Runs dialog template id modally over parent; what the dialog ended with, or
// -1 when it could not be made (the template missing included).
INT_PTR run_program_dialog(HWND parent, UINT id, DLGPROC proc);
// The start of a dialog: it fills the screen and gets the soft-key bar "Ok"
// (IDM_DIALOG_OK) / "Отмена" (IDM_DIALOG_CANCEL). 0 when the bar cannot be made.
int start_soft_key_dialog(HWND dialog);
// The same with the soft-key bar of menu-bar record bar_id; the bar, or null
// when it cannot be made.
HWND start_dialog_with_bar(HWND dialog, UINT bar_id);
// The soft keys and keys that end a dialog: "Ok" ends it with take(dialog), and
// so does the action key where it confirms; "Отмена" and Back end it with 0.
// FALSE for any other command, which the dialog's own procedure then handles.
INT_PTR end_soft_key_dialog(HWND dialog, WPARAM command, int (*take)(HWND dialog),
                            bool action_key_confirms);
// A dialog that picks one entry: the action key confirms too.
inline INT_PTR end_pick_dialog(HWND dialog, WPARAM command, int (*take)(HWND dialog))
{
    return end_soft_key_dialog(dialog, command, take, true);
}
// The text of the list box's selected entry, read only after its length shows
// it fits cells (with the terminator); 0 when nothing is selected or it does not fit.
int get_selected_text(HWND list, WCHAR *text, size_t cells);
// Back no longer closes the dialog: the bar sends it to the dialog as WM_HOTKEY.
void take_back_key(HWND bar);
// A WM_HOTKEY that is the release of the taken-over Back key.
bool is_back_release(WPARAM wparam, LPARAM lparam);
// The taken-over Back key in a field: erases the character before the caret.
// A field the focus moved into has all its text selected; Back erases its
// last character, as before, not the whole value. A part selected by hand goes.
void back_erase(HWND field);
