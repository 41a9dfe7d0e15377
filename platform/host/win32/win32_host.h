// What the files of the Win32 host share. Free of <windows.h> and of the
// layer's types, so that the program's start (program_main.cpp, which sees
// the layer) and the host files (which see the system) can both include it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"

// --- the program's folders (win32_folders.cpp) ---------------------------

// This program's .exe, UTF-8 with '/'.
std::string win32_module_path();
// %APPDATA% with '/' and no trailing one; "" when the system names none.
std::string win32_roaming_folder();
// True for a copy under Program Files (installed), false for one that runs
// from the folder it was unpacked or built in.
bool win32_is_installed(const std::string &module_path);
// Copies the shipped skins and lists (*.skin, *.txt) that folder `to` lacks
// from `from`; never replaces one. How many were copied.
int win32_fill_folder(const std::string &from, const std::string &to);

// --- the window (win32_window.cpp) ---------------------------------------

// The whole factor that fits a frame of base_w x base_h pixels into an area of
// area_w x area_h; the remembered factor when it fits; never below 1.
int win32_factor_for(int area_w, int area_h, int base_w, int base_h, int remembered);
// The factor the user's last window had (0 when none is remembered), and
// remembering the current one. The file lives in folder (ends with '/').
int win32_read_factor(const std::string &folder);
void win32_write_factor(const std::string &folder, int factor);
// Where the factor is remembered; set before the first frame.
void win32_set_settings_folder(const std::string &folder);
// Closes the window (remembering its factor).
void win32_close_window();

// --- input (win32_events.cpp) --------------------------------------------

// Queues an input for host_wait_input.
void win32_push(const HostInput &input);

// --- the keyboard table (win32_keyboard.cpp) -----------------------------

// The phone key of a PC key that means the same in every layout (numeric
// keypad, arrows, Enter, Backspace, Escape, F1-F3, F8, F9, Shift, Control,
// Home, End, Delete), by its Windows virtual-key code; 0 if none.
unsigned win32_fixed_key(unsigned pc_vk);
// The key of a typed character that presses one: digits, '#', '=', + - * /.
unsigned win32_key_of_char(char32_t ch);
