// What the files of the SDL host share: the window and its canvas, the icon,
// the input, the mouse, the keyboard table; and through host_desktop.h the
// desktop's calls that need no SDL. Not seen by the platform layer, which
// knows only platform/host.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/desktop/desktop_frame.h"
#include "platform/host/desktop/host_desktop.h"
#include "platform/host/host_functions.h"
#include "platform/screen_geometry.h"
#include "platform/surface.h"
#include "platform/types.h"

// The record the desktop program's main hands to the layer.
extern const HostRecord sdl_host_record;

// --- window and presentation (sdl_present.cpp) -------------------------------

// Starts SDL's video (the plain software framebuffer). False, with a message
// on stderr, when there is no display.
bool sdl_host_start();
// Closes the window, stops the instance server and SDL.
void sdl_host_stop();
// Nearest-neighbour scaling of a width x height frame by a whole factor into
// dest, top-left at (x, y); rows that would not fit whole are left out.
void scale_frame(const uint32_t *src, int width, int height, int scale, Surface &dest, int x,
                 int y);
// The window now has w x h desktop pixels: draws the frame for the size it
// has, at the largest whole factor that fits; a moment later, when the size
// has settled, snaps the window to it (remembered for the next start) unless
// the window manager holds the size.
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
// and not yet sent, in one update; before that, settles a change of the
// window's size that is due.
void flush_keypad();
// Shows the whole window again from the canvas (after an expose).
void refresh_window();
// Draws the tape's column again, sent with the next update (after a scroll).
void refresh_tape();
// F12: the tape shown or hidden, the window at a size for it, and remembered.
void toggle_tape();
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
// The desktop frame in the window (desktop_frame.h); a factor of 0 while there is no window.
FramePlace window_frame_place();
// The SDL window (null until the first frame), for tests that read it back.
struct SDL_Window;
SDL_Window *host_window();

// --- the window manager and the window's size (sdl_window_state.cpp) -----------

// The window manager's frame around the window's pixels: its left and top,
// and the width and height it adds; false while it is not known.
struct SDL_Rect;
bool window_borders(SDL_Window *w, int *left, int *top, int *extra_w, int *extra_h);
// The window manager holds the window at width x height (full screen,
// maximised either way, or spanning the work area's width or height, as a
// tiled window does): asking for another size would be refused or fought.
bool window_size_held(SDL_Window *w, int width, int height, const SDL_Rect *work_area);
// Asks for the window to be width x height; the size comes as a resize event
// if the window manager grants it, and nothing changes if not.
void ask_window_size(SDL_Window *w, int width, int height);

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
struct SDL_MouseWheelEvent;
void on_mouse_button(const SDL_MouseButtonEvent &b);
void on_mouse_motion(const SDL_MouseMotionEvent &m);
// The wheel over the phone screen goes to the layer, as its notches; over the
// tape's column it scrolls the lines.
void on_mouse_wheel(const SDL_MouseWheelEvent &w);
// The pointer left the window: no key is hovered any more.
void on_mouse_left();

// --- the keyboard (sdl_keyboard.cpp; the table is platform/host/desktop/pc_keys.h) ----

// What a key types on a US keyboard: a Latin layout's letter where that layout
// has it ('a'..'z', 'A'..'Z' with Shift), else the letter or character at its
// place (Ctrl+C and the hex letters under Cyrillic, '#' on Shift+3); 0 if none.
char32_t latin_char_of_key(int32_t sdl_keycode, int sdl_scancode, bool shift);
