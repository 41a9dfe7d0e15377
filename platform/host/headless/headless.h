// The headless host as tests drive it: a virtual clock, injected input, an
// in-memory clipboard and framebuffer, the layer's records, the fault switch,
// and a pretend second process for the single-instance test.
//
// A test resets, builds its windows (or calls the program's own functions),
// injects input and runs the queue:
//
//     headless_reset();
//     ... create the window ...
//     headless_key_press(VK_RIGHT);
//     headless_run_until_idle();          // everything that is there, clock still
//     headless_advance_ms(700);           // timers fire at their due times
//
// A program running its own loop (WinMain, a modal dialog) waits in the host
// when it is idle; the idle hook then decides what happens next.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host_functions.h"
#include "platform/platform_setup.h"
#include "platform/surface.h"
#include "platform/types.h"

// Forgets everything (the whole layer too, see platform_reset). The clock
// starts at 0; the registry lives in a fresh temporary folder; the program
// folder is a fresh empty temporary folder (headless_program_folder()).
void headless_reset();
std::string headless_program_folder();  // ends with '/'
// The user's languages the host reports (HostRecord::languages), until the
// next reset; none (the C locale) after it. Set before the program's first text.
void headless_set_languages(const std::string &languages);
std::string headless_config_home();  // <config> of the registry store

// ---- input, queued behind what is already waiting ------------------------------
// typed: the character a keyboard layout typed with the key, when not its own
// (a Cyrillic letter on a letter key; HostInput::ch).
void headless_key_down(unsigned vk, char16_t typed = 0);
void headless_key_up(unsigned vk);
void headless_key_press(unsigned vk);          // down, then up
void headless_type(std::u16string_view text);  // each character as typed text (HostChar)
void headless_close();                         // the window manager's close button
void headless_end_session();                   // a termination signal, the display gone
void headless_hide();                          // the window went out of sight (a hidden page)
// The mouse on the phone screen (screen pixels): HostPointerMove, Down or Up;
// a click is a press and a release at one point.
void headless_pointer(HostInputKind kind, int x, int y);
void headless_click(int x, int y);
void headless_wheel(int notches, int x, int y);  // the wheel at a point: up > 0
void headless_raise();                           // a second start asks us to come forward
size_t headless_pending_input();                 // injected and not yet taken
// The phone key a script word names (0-9 * # left up right down enter back
// talk soft1 soft2, as calculator-keys takes them); 0 for any other word.
unsigned headless_key_named(std::string_view word);

// ---- running -------------------------------------------------------------------
// Dispatches everything that is there (posted messages, paints, due timers,
// queued input) without moving the clock; then presents the screen if it changed.
void headless_run_until_idle();
// Moves the clock forward ms, stopping at each timer's due time to run until idle.
void headless_advance_ms(uint64_t ms);
uint64_t headless_now_ms();
// Called when the program's own loop would wait for input until deadline_ms
// (host_forever: no timer runs). The hook may inject input, advance the clock
// (headless_set_now_ms), or post a message; it returns false when it did
// nothing. Then a finite deadline is simply reached, and an endless wait fails
// the test loudly instead of hanging it.
using HeadlessIdleHook = std::function<bool(uint64_t deadline_ms)>;
void headless_set_idle_hook(HeadlessIdleHook hook);
void headless_set_now_ms(uint64_t ms);  // never backwards
// A WM_QUIT was taken while running until idle; its exit code.
bool headless_quit(int *exit_code = nullptr);

// ---- screen --------------------------------------------------------------------
const Surface &headless_screen();   // the last frame presented (0x00RRGGBB)
unsigned headless_present_count();  // frames presented since the reset
// What the last present said had changed (the whole screen when it said nothing).
const std::vector<HostRect> &headless_last_present_rects();
uint32_t headless_pixel(int x, int y);  // 0 outside the screen
bool headless_capture_png(const std::string &path);
std::string headless_title();                // the desktop window title (UTF-8)
std::string headless_status();               // the desktop frame's status line (UTF-8)
std::string headless_key_help(unsigned vk);  // the tooltip of phone key vk's drawn key
// The desktop frame's tape as a host would draw it: its lines (UTF-8, the
// oldest first), the selected line (-1: none), the "clear" control's label,
// and how often the host was told it changed.
std::vector<std::string> headless_tape_lines();
int headless_tape_selected();
std::string headless_tape_clear_label();
unsigned headless_tape_change_count();
// A click on line of the tape (0 the oldest), and on its "clear" control, queued as input.
void headless_tape_pick(int line);
void headless_tape_clear();
// The icon group the desktop window would show (the main window's class icon); 0 for none.
WORD headless_icon_group();
void headless_set_icon(HMODULE module, WORD group_id);

// ---- clipboard (UTF-8) ---------------------------------------------------------
void headless_set_clipboard(const std::string &text);
void headless_clear_clipboard();  // holds no text
bool headless_clipboard(std::string *text);

// ---- what the program asked of the layer -----------------------------------------
const PlatformRecords &headless_records();
void headless_clear_records();

// ---- faults --------------------------------------------------------------------
void headless_fail_next_file_call(unsigned skip = 0);      // after skip more file calls
void headless_fail_next_registry_call(unsigned skip = 0);  // after skip more registry calls
void headless_fail_next_registry_rename();                 // a value write dies before its rename

// ---- another process of the same user ---------------------------------------------
void headless_set_lock_held_elsewhere(const std::string &name, bool held);
void headless_set_window_elsewhere(const std::string &class_name, bool exists);
const std::vector<std::string> &headless_raise_requests();  // classes asked to come forward
unsigned headless_raise_count();                            // host_raise_window calls
bool headless_class_published(const std::string &class_name);
bool headless_lock_held(const std::string &name);  // by this process
