// What the files of the SDL host share: the window and its canvas, the drawn
// keypad, the keyboard table, the instance server's raise notice. Not seen by
// the platform layer, which knows only platform/host.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/surface.h"
#include "platform/host.h"
#include "platform/shell/screen.h"
#include "platform/types.h"

// --- window and presentation (present.cpp) -------------------------------

// Starts SDL's video (the plain software framebuffer). False, with a message
// on stderr, when there is no display.
bool sdl_host_start();
// Closes the window, stops the instance server and SDL.
void sdl_host_stop();
// The whole factor that fits a window of base_w x base_h phone pixels into a
// usable area of area_w x area_h desktop pixels; never below 2.
int window_scale_for(int area_w, int area_h, int base_w, int base_h);
// Nearest-neighbour scaling of a width x height frame by a whole factor into
// dest, top-left at (x, y); rows that would not fit whole are left out.
void scale_frame(const uint32_t *src, int width, int height, int scale, Surface &dest, int x,
                 int y);
// The window now has w x h desktop pixels: snaps it to the whole factor that
// fits (remembered for the next start) and draws the frame for the size it has.
void window_resized(int w, int h);
// A PC key that presses nothing: the status line names it until the
// program's next status.
void show_unused_key(const char *name);
// The next key was taken: the status line is the program's again.
void forget_unused_key();
// Draws the keypad again and shows it (after the window changed).
void refresh_keypad();
// Draws a key again (after its pressed state changed), or the places of the
// tooltip before and after the hovered key changed. Sent with the next frame,
// after the phone screen, or before the host waits.
void refresh_key(unsigned vk);
void refresh_tooltip(const RECT &before);
// Sends what the keypad redrew since the last frame.
void flush_keypad();
// Shows the whole window again from the canvas (after an expose).
void refresh_window();
// The window's factor; 0 while there is no window.
int window_scale();
// The SDL window (null until the first frame), for tests that read it back.
struct SDL_Window;
SDL_Window *host_window();

// --- the window's icon (icon.cpp) ------------------------------------------

// Where the icon comes from: an icon group of a module's resources. Until
// this is called the window has SDL's default icon.
void set_icon_resource(HMODULE module, WORD group_id);
// The icon of the resource set above given to the window.
void show_window_icon(SDL_Window *window);
// The largest 32-bit image of an icon group as an ARGB8888 surface the caller
// frees; null when the group or its image is missing, short or of another kind.
struct SDL_Surface;
SDL_Surface *icon_surface(HMODULE module, WORD group_id);

// --- input (events.cpp) ----------------------------------------------------

// Registers the event the instance server posts to wake the loop.
void start_events();
// Takes X errors on the window from Xlib's handler (which ends the process),
// so a window destroyed by another client closes the program; before SDL_Init.
void catch_x_errors();
// Queues a close request, as the window's close button does.
void request_close();
// Queues an input made elsewhere in the host (the mouse).
void push_input(const HostInput &input);

// --- the mouse (mouse.cpp) --------------------------------------------------

// A button or a move in the window: on the phone screen it goes to the layer
// as a pointer; on the drawn keypad it presses keys and shows tooltips.
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
void on_mouse_button(const SDL_MouseButtonEvent &b);
void on_mouse_motion(const SDL_MouseMotionEvent &m);
// The pointer left the window: no key is hovered any more.
void on_mouse_left();

// --- the drawn keypad (keypad.cpp) ----------------------------------------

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
// Where a key, and the hovered key's tooltip, lie on the keypad at a factor
// (desktop pixels from its top-left); empty when there is none.
RECT keypad_key_area(unsigned vk, int scale);
RECT keypad_tooltip_area(int scale);
// For test scripts: the keys as lines "vk x y w h" in phone pixels.
std::string keypad_layout_text();

// --- the keyboard table (keyboard.cpp) ------------------------------------

// The phone key of a PC key that means the same key in every layout (keypad,
// arrows, Enter, Backspace, Escape, F1-F3, F8, F9, Shift, Control); 0 if none.
unsigned fixed_key_code(int32_t sdl_keycode);
// The key of a typed character that presses one: digits and '#' (phone keys),
// '=' (Enter), + - * / (the desktop's operator keys); 0 if none.
unsigned phone_key_of_char(char32_t ch);
// The letter key code 'A'..'Z' of a key: its layout's letter when that is Latin,
// else the letter at its place on a US keyboard (Ctrl+C under Cyrillic); 0 if none.
unsigned letter_key_code(int32_t sdl_keycode, int sdl_scancode);
// The character the platform's TranslateMessage makes of a letter key: 'a'..'z',
// or 'A'..'Z' with Shift.
char16_t letter_key_char(unsigned letter, bool shift);

// --- the Compose table's cache (compose_cache.cpp) --------------------------

// The folder libX11 should keep the parsed Compose table in, or empty when it
// keeps none or the user has chosen: XCOMPOSECACHE set, ~/.compose-cache there,
// a privileged process. Else <cache>/calculator/compose.
std::string compose_cache_folder(const char *xcomposecache, const char *cache_home,
                                 const char *home, bool privileged);
// Points XCOMPOSECACHE at that folder, made if new; before SDL_Init and before
// any thread that reads the environment starts.
void use_compose_cache();

// --- single instance (single_instance.cpp) ---------------------------------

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
// Copies the shipped skins and list files the user's folder lacks; never
// replaces one it has. How many were copied.
int fill_program_folder(const std::string &shipped, const std::string &user);
// For an installed copy: makes the user's folder the program folder, filled
// at the first start (when the folder does not exist yet). A copy that is not installed keeps the
// folder it runs from.
void use_installed_program_folder();
