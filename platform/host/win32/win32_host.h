// What the files of the Win32 host share. Free of <windows.h> and of the
// layer's types, so that the program's start (program_main.cpp, which sees
// the layer) and the host files (which see the system) can both include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host/desktop/desktop_frame.h"
#include "platform/host/host_calls.h"
#include "platform/host_input.h"

// --- the program's folders (win32_folders.cpp) ---------------------------

// This program's .exe, UTF-8 with '/'.
std::string win32_module_path();
// %APPDATA% with '/' and no trailing one; "" when the system names none.
std::string win32_roaming_folder();
// True for an installed copy: one under Program Files or under the user's
// %LOCALAPPDATA%\Programs (the installer's place); false for one that runs
// from the folder it was unpacked or built in.
bool win32_is_installed(const std::string &module_path);

// --- what is said before any window (win32_console.cpp) -----------------

// Says text (UTF-8) where the caller can read it: the standard output (or
// error) it was given, else the console of the process that started it, else
// a message box.
void win32_tell(const std::string &text, bool is_error);

// --- the window (win32_window.cpp) ---------------------------------------

// Closes the window.
void win32_close_window();
// The window's icon: an icon group's directory as the program's resources
// hold it, and a call that gives the bytes of one of its images by id (null
// when there is none). Before the first frame.
void win32_set_icon(const uint8_t *group, size_t group_size,
                    const uint8_t *(*image)(unsigned id, size_t *size));
// Shows an area of the frame again (window pixels), after it was drawn anew.
void win32_show(const HostRect &area);

// --- input (win32_events.cpp) --------------------------------------------

// Queues an input for host_wait_input.
void win32_push(const HostInput &input);

// --- the frame around the phone screen (window_frame.cpp) -----------------
// The window's picture at its factor and arrangement (desktop_frame.h): the
// phone screen, the status line and the drawn keypad (the Linux program's
// drawing), rows top-down, 0x00RRGGBB. Areas to show again come back in
// pixels of the frame, from its top-left.

// Lays the frame out at an arrangement and a factor and draws all of it, the
// last phone screen included.
void frame_set_choice(int arrangement, int factor);
const uint32_t *frame_pixels();
// A frame of the phone screen (as host_present has it); adds what changed to dirty.
void frame_show_screen(const uint32_t *pixels, int width, int height, const HostRect *changed,
                       int count, HostRect *dirty, int *dirty_count, int dirty_max);
// The status line's text and a drawn key's tooltip; the area to show again.
HostRect frame_set_status(const std::u16string &text);
HostRect frame_set_key_help(unsigned vk, const std::u16string &text);
// A PC key that pressed nothing: the status line names it (UTF-8) until the
// program's next status or the next key.
HostRect frame_show_unused_key(const std::string &name);
HostRect frame_forget_unused_key();
// The drawn key at a point of the keypad (phone pixels from its top-left); 0 when none.
unsigned frame_key_at(int x, int y);
// A drawn key held or let go, the key under the pointer (0: none): areas to show again.
HostRect frame_press(unsigned vk, bool pressed);
int frame_hover(unsigned vk, HostRect out[2]);
// Keeps the window's factor and arrangement (with the tape as chosen) for the
// next start, which opens at window_start_choice.
void frame_remember(FrameChoice choice);
// The tape's column (tape_column.h): its lines changed (drawn at the next
// look at the pixels), what a point of it (phone pixels from its top-left)
// is on: a line's index, frame_tape_clear for the "clear" control,
// frame_tape_nothing else; the wheel turned notches over it. Areas to show again.
const int frame_tape_clear = -1, frame_tape_nothing = -2;
HostRect frame_tape_changed();
int frame_tape_at(int x, int y);
HostRect frame_tape_scroll(int notches);
