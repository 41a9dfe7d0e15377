// What the desktop host's files that make no SDL call share: the drawn keypad
// and status line, the Compose table's cache, the instance server, an
// installed copy's program folder. The SDL host builds on them (host_sdl.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/desktop/desktop_frame.h"
#include "platform/host/host_functions.h"
#include "platform/screen_geometry.h"
#include "platform/surface.h"
#include "platform/types.h"

// --- the command line (command_line.cpp) ---------------------------------

// What the command line asks for, before any window is opened: --help (its
// last part, files, is the system's: a printf format whose %s are the
// program's name), --version, or an unknown option (a usage error).
struct CommandLineAnswer {
    int status = -1;        // to exit with; -1 when the program should start
    std::string text;       // what to say
    bool is_error = false;  // a refusal (stderr), not an answer (stdout)
};
CommandLineAnswer answer_command_line(int argc, char **argv, const std::string &help);
// The Linux program's: answers --help and --version on stdout and refuses an
// unknown option on stderr. The status to exit with, or -1 to start.
int desktop_command_line(int argc, char **argv);
// What --help prints (a printf format taking the program's name, twice at
// most) for the first language of a list ("ru_RU.UTF-8:en") it has; English
// by default. The files it names are the Linux program's or the Windows one's.
std::string help_text(const std::string &languages, bool windows);
// The Linux program's for the user's languages, as gettext reads the environment.
std::string help_text_for_environment();

// --- the window's factor of the last run (window_factor.cpp) ---------------

// The factor the last run's window had, 0 when none was kept; its frame's
// arrangement (desktop_frame.h), -1 when none was kept; and whether F12 had
// shown or hidden the tape (FrameTapeUnchosen when it never did). The tape as
// chosen (frame_tape_kept) is kept with them.
int remembered_window_factor(int *arrangement = nullptr, FrameTapeKept *tape = nullptr);
// Keeps value and the arrangement (-1: none) for the next start (nothing is
// written when they are kept already).
void remember_window_factor(int value, int arrangement = -1);

// --- the drawn keypad (drawn_keypad.cpp) ----------------------------------------

// Height of the status line right under the screen, and of the keypad under
// it, in phone pixels.
extern const int status_height;
extern const int keypad_height;
// The window's whole height at factor 1: screen, status line, keypad.
inline int frame_height() { return screen_height + status_height + keypad_height; }
// The status line's text, drawn at the given factor into dest, top-left at (0, top).
void draw_status(Surface &dest, int top, int scale, const std::u16string &text);
// The key under the pointer (0 for none), whose tooltip the keypad shows.
// True when that changed.
bool keypad_set_hover(unsigned vk);
unsigned keypad_hovered();
// The tooltip of phone key vk, as the program said.
void keypad_set_help(unsigned vk, const std::u16string &text);
std::u16string keypad_help(unsigned vk);
// The phone key under a point of the keypad (phone pixels from the keypad's
// top-left); 0 when the point is on no key.
unsigned keypad_key_at(int x, int y);
// Marks a phone key as held (by the PC keyboard or the mouse) or released.
// True when what the keypad shows changed.
bool keypad_set_pressed(unsigned vk, bool pressed);
bool keypad_is_pressed(unsigned vk);
// Draws the keypad at the given factor into dest, top-left at (0, top).
void draw_keypad(Surface &dest, int top, int scale);
// Draws only area of it (desktop pixels from the keypad's top-left): what a
// key's change or a tooltip's coming and going needs.
void draw_keypad_area(Surface &dest, int top, int scale, RECT area);
// When area is exactly one key's (and no tooltip lies over it): draws that key
// as draw_keypad_area would, its top-left at pixels, rows pitch pixels apart
// (0x00RRGGBB: a window surface of that format), and returns true.
bool draw_keypad_key(const RECT &area, int scale, uint32_t *pixels, size_t pitch);
// Where a key, and the hovered key's tooltip, lie on the keypad at a factor
// (desktop pixels from its top-left); empty when there is none.
RECT keypad_key_area(unsigned vk, int scale);
RECT keypad_tooltip_area(int scale);
// For test scripts: the keys as lines "vk x y w h" in phone pixels.
std::string keypad_layout_text();

// --- the Compose table's cache (compose_cache.cpp) --------------------------

// The folder libX11 should keep the parsed Compose table in, or empty when it
// keeps none or the user has chosen: XCOMPOSECACHE set, ~/.compose-cache there,
// a privileged process. Else <cache>/calculator/compose.
std::string compose_cache_folder(const char *xcomposecache, const char *cache_home,
                                 const char *home, bool privileged);
// Points XCOMPOSECACHE at that folder, made if new; before SDL_Init and before
// any thread that reads the environment starts.
void use_compose_cache();

// --- single instance (instance_server.cpp) ---------------------------------

// Called on the instance server's thread when another process asks for the
// window to come to the front. Must be safe to call from that thread.
void set_raise_handler(void (*handler)());
// Folder of this user's lock and window files (made on first use): it must be
// a directory of this user that nobody else may enter, short enough for socket
// names. $XDG_RUNTIME_DIR/calculator, else calculator-<uid> in $TMPDIR or /tmp,
// else a fresh folder noted in the user's cache for the next start (what was
// refused is said on stderr); "" when none can be had. Tests point it
// elsewhere (checked the same way, without a fallback) before first use.
std::string instance_folder();
void set_instance_folder(const std::string &folder);
// Stops the server thread and removes the files of this process.
void stop_instance_server();
// True when this start ended because another copy runs, or may run, and it was
// not brought to the front (it is on another display, it did not answer, or
// no lock could be had): why was said on stderr. The start then fails.
bool instance_start_refused();

// --- an installed copy's program folder (install.cpp) ------------------------

// <prefix>/share/calculator/ of a program at <prefix>/bin/<name>, when that
// folder exists; "" for a copy that is not installed (a build folder).
std::string installed_data_folder(const std::string &program_path);
// The user's folder for an installed copy's files: $XDG_DATA_HOME/calculator/,
// else ~/.local/share/calculator/; "" when neither can be told.
std::string user_program_folder();
// Copies the shipped skins and list files the user's folder never received,
// and a newer version of one still as delivered; never touches one the user
// changed, made or deleted (the folder's .shipped records what was delivered).
// A list file comes in the first of languages (as host_languages() gives them:
// "en_US.UTF-8", "en-GB:en") that ships it in shipped/<language>/, the folder's
// own (Russian) otherwise. How many were copied.
int fill_program_folder(const std::string &shipped, const std::string &user,
                        const std::string &languages);
// Makes the user's folder (mkdir -p) and fills it from shipped; false when it
// cannot be made.
bool fill_user_folder(const std::string &shipped, const std::string &user,
                      const std::string &languages);
// For an installed copy: makes the user's folder the program folder, filled
// at the first start (when the folder does not exist yet) with the lists of
// the first of languages that ships them. A copy that is not installed keeps
// the folder it runs from.
void use_installed_program_folder(const std::string &languages);
