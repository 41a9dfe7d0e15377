// What the files of the SDL host share: the window and its canvas, the icon,
// the input, the mouse, the keyboard table; and through host_desktop.h the
// desktop's calls that need no SDL. Not seen by the platform layer, which
// knows only platform/host.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/surface.h"
#include "platform/host/desktop/host_desktop.h"
#include "platform/host/host_functions.h"
#include "platform/shell/screen.h"
#include "platform/types.h"

// The record the desktop program's main hands to the layer.
extern const HostRecord sdl_host_record;

// --- window and presentation (sdl_present.cpp) -------------------------------

// Starts SDL's video (the plain software framebuffer). False, with a message
// on stderr, when there is no display.
bool sdl_host_start();
// Closes the window, stops the instance server and SDL.
void sdl_host_stop();
// The whole factor that fits a window of base_w x base_h phone pixels into a
// usable area of area_w x area_h desktop pixels; never below 1.
int window_scale_for(int area_w, int area_h, int base_w, int base_h);
// A screen too short for the phone screen at 2x with the keypad under it,
// where the keypad beside the screen gives a larger factor.
bool keypad_goes_beside(int area_w, int area_h);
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
// Sends what the keypad redrew since the last frame, and everything else drawn
// and not yet sent, in one update.
void flush_keypad();
// Shows the whole window again from the canvas (after an expose).
void refresh_window();
// The window's factor; 0 while there is no window.
int window_scale();
// For benchmarks on a driver with a small fixed screen: the work area the
// window is fitted to, in place of the display's (before the first frame).
void use_work_area(int w, int h);
// Where the phone screen's and the drawn keypad's top-left corners stand in
// the window at the factor (desktop pixels); all 0 while there is no window.
struct FrameLayout {
    int scale;
    int screen_x, screen_y;
    int keypad_x, keypad_y;
};
FrameLayout frame_layout();
// The SDL window (null until the first frame), for tests that read it back.
struct SDL_Window;
SDL_Window *host_window();

// --- the window's icon (sdl_icon.cpp) ------------------------------------------

// Where the icon comes from: an icon group of a module's resources. Until
// this is called the window has SDL's default icon.
void set_icon_resource(HMODULE module, WORD group_id);
// The icon of the resource set above given to the window.
void show_window_icon(SDL_Window *window);
// The largest 32-bit image of an icon group as an ARGB8888 surface the caller
// frees; null when the group or its image is missing, short or of another kind.
struct SDL_Surface;
SDL_Surface *icon_surface(HMODULE module, WORD group_id);

// --- input (sdl_events.cpp) ----------------------------------------------------

// Registers the event the instance server posts to wake the loop.
void start_events();
// Takes X errors on the window from Xlib's handler (which ends the process),
// so a window destroyed by another client closes the program; before SDL_Init.
void catch_x_errors();

// --- the end of the session (sdl_session_end.cpp) -------------------------------

// SIGHUP ends the program as SIGTERM does (SDL_QUIT); after SDL_Init.
void end_session_on_hangup();
// The X connection lost ends the program as a termination signal does, not
// with libX11's exit(1): with x11, the libX11 that SDL loaded, before SDL_Init.
void catch_lost_display(void *x11);
// Once the window exists: its display is the one watched.
void watch_display();
// The X connection broke: nothing more can be asked of the display.
bool display_was_lost();
// The program has ended with code: a display lost from now on (while SDL
// closes the window) ends the process with it at once.
void display_loss_ends_with(int code);
// Queues a close request, as the window's close button does.
void request_close();
// Queues an input made elsewhere in the host (the mouse).
void push_input(const HostInput &input);

// --- the mouse (sdl_mouse.cpp) --------------------------------------------------

// A button or a move in the window: on the phone screen it goes to the layer
// as a pointer; on the drawn keypad it presses keys and shows tooltips.
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
void on_mouse_button(const SDL_MouseButtonEvent &b);
void on_mouse_motion(const SDL_MouseMotionEvent &m);
// The pointer left the window: no key is hovered any more.
void on_mouse_left();

// --- the keyboard table (sdl_keyboard.cpp) ------------------------------------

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
