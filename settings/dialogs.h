// The settings dialogs, and what every dialog of the program shares: its
// template among the program's resources, the whole screen, soft keys "Ok"
// and "Отмена".
#pragma once

#include "platform/winapi.h"

// Runs dialog template id modally over parent; what the dialog ended with, or
// -1 when it could not be made (the template missing included).
INT_PTR run_program_dialog(HWND parent, UINT id, DLGPROC proc);
// The start of a dialog: it fills the screen and gets the soft-key bar "Ok"
// (IDM_DIALOG_OK) / "Отмена" (IDM_DIALOG_CANCEL). 0 when the bar cannot be made.
int start_soft_key_dialog(HWND dialog);

// The display font's size and weight; 1 when confirmed (options already changed).
int font_dialog(HWND parent);
// The display precision; 1 when confirmed (options already changed).
int precision_dialog(HWND parent);
