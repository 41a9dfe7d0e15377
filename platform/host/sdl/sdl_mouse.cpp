// The mouse in the desktop window. Over the phone screen it is a finger: the
// layer gets it as a pointer (soft-key labels, popup items, the keypad
// picture). Over the drawn keypad a press holds the key under it until the
// release, and the key under the pointer shows its tooltip.
#include <SDL.h>

#include "platform/host/desktop/desktop_frame.h"
#include "platform/host/desktop/tape_column.h"
#include "platform/host/sdl/host_sdl.h"

namespace {

unsigned mouse_key = 0;        // the drawn key held by the button
bool pointer_down = false;     // the button went down on the phone screen
int last_x = -1, last_y = -1;  // the last pointer position sent, phone pixels

void show_pressed(unsigned vk, bool pressed)
{
    if (keypad_set_pressed(vk, pressed))
        refresh_key(vk);
}

void hover(unsigned vk)
{
    int scale = window_scale();
    RECT before = scale > 0 ? keypad_tooltip_area(scale) : RECT{0, 0, 0, 0};
    if (keypad_set_hover(vk)) {
        refresh_tooltip(before);
        flush_keypad();  // no frame follows a move
    }
}

void send_pointer(HostInputKind kind, int x, int y)
{
    HostInput in{kind, 0, 0};
    in.x = x;
    in.y = y;
    push_input(in);
    last_x = x;
    last_y = y;
}

int tape_height(const FramePlace &f) { return frame_piece_box(f.choice.arrangement, FrameTape).h; }

// A press on the tape's column: a line or the "clear" control, for the layer.
bool press_on_tape(const FramePlace &f, int wx, int wy)
{
    const FrameHit on = frame_hit(f, wx, wy);
    if (on.piece != FrameTape)
        return false;
    const TapeHit hit = tape_column_hit(on.x, on.y, tape_height(f));
    if (hit.spot == TapeLineSpot)
        push_input(HostInput{HostTapePick, static_cast<unsigned>(hit.line), 0});
    else if (hit.spot == TapeClearSpot)
        push_input(HostInput{HostTapeClear, 0, 0});
    return true;
}

// The drawn key under a window point; 0 when none (or on the screen, status line).
unsigned drawn_key_at(const FramePlace &f, int wx, int wy)
{
    const FrameHit on = frame_hit(f, wx, wy);
    return on.piece == FrameKeypad ? keypad_key_at(on.x, on.y) : 0;
}

}  // namespace

void on_mouse_button(const SDL_MouseButtonEvent &b)
{
    const FramePlace f = window_frame_place();
    if (b.button != SDL_BUTTON_LEFT || f.choice.factor <= 0)
        return;
    const FrameHit at = frame_point_in(f, FrameScreen, b.x, b.y);
    const int x = at.x, y = at.y;
    if (b.state == SDL_RELEASED) {
        if (mouse_key) {
            push_input(HostInput{HostKeyUp, mouse_key, 0});
            show_pressed(mouse_key, false);
            mouse_key = 0;
        }
        if (pointer_down)
            send_pointer(HostPointerUp, x, y);
        pointer_down = false;
        return;
    }
    if (mouse_key || pointer_down)
        return;
    if (x >= 0 && x < screen_width && y >= 0 && y < screen_height) {
        pointer_down = true;
        send_pointer(HostPointerDown, x, y);
        return;
    }
    if (press_on_tape(f, b.x, b.y))
        return;
    if (unsigned vk = drawn_key_at(f, b.x, b.y)) {
        mouse_key = vk;
        push_input(HostInput{HostKeyDown, vk, 0});
        show_pressed(vk, true);
    }
}

void on_mouse_motion(const SDL_MouseMotionEvent &m)
{
    const FramePlace f = window_frame_place();
    if (f.choice.factor <= 0)
        return;
    const FrameHit at = frame_point_in(f, FrameScreen, m.x, m.y);
    const int x = at.x, y = at.y;
    hover(drawn_key_at(f, m.x, m.y));
    bool on_screen = x >= 0 && x < screen_width && y >= 0 && y < screen_height;
    if ((on_screen || pointer_down) && (x != last_x || y != last_y))
        send_pointer(HostPointerMove, x, y);  // whole phone pixels only: a popup needs no more
}

void on_mouse_left() { hover(0); }

// The wheel over the phone screen: its notches, up positive (a list scrolls, a
// spinner turns); over the tape's column it scrolls the lines.
void on_mouse_wheel(const SDL_MouseWheelEvent &w)
{
    const FramePlace f = window_frame_place();
    if (f.choice.factor <= 0)
        return;
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    const FrameHit at = frame_point_in(f, FrameScreen, wx, wy);
    int notches = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.y : w.y;
    if (frame_hit(f, wx, wy).piece == FrameTape) {
        if (tape_column_scroll(notches, tape_height(f)))
            refresh_tape();
        return;
    }
    if (notches == 0 || at.x < 0 || at.x >= screen_width || at.y < 0 || at.y >= screen_height)
        return;
    HostInput in{HostPointerWheel, static_cast<unsigned>(notches), 0};
    in.x = at.x;
    in.y = at.y;
    push_input(in);
}
