// SDL events into host inputs: the keyboard table, the characters of any
// layout, nothing twice, the drawn keypad's clicks. SDL runs on its dummy
// video driver; events are pushed as the X11 driver would queue them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/host/sdl/host_sdl.h"
#include "platform/screen_geometry.h"
#include "platform/user/input.h"

namespace {

// Symbol and scan code are separate arguments because a row may pair a Cyrillic symbol with the
// scan code of a Latin key. `mod` is the modifier state carried by this event; it does not press a
// modifier, so rows that want Shift or Ctrl held push that key's own event too.
SDL_Event key(SDL_Keycode sym, SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE,
              bool repeat = false)
{
    // Zeroed first, so the fields not set below, such as the window ID and the timestamp, have a
    // known value.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    return e;
}

// A text event has no reference to the key that typed it. Its place in the queue, right after the
// key's press, is what ties the two together, so rows must keep that order.
SDL_Event text(const char *utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies into the event's fixed array, cutting text that is too long and always ending it with
    // a null.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

// Sets the subtype alone; the window ID and both data fields stay zero.
SDL_Event window_event(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A left-button event at a point in window pixels, not phone pixels: callers multiply by the scale
// and add the offset of the piece themselves.
SDL_Event mouse(int x, int y, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// What the host hands on, as "d56 u56 c97 close raise" ("d65/1092": key A
// typing the layout's ф).
std::string drain()
{
    std::string out;
    HostInput in;
    // The deadline is the present moment, so the loop takes what is already waiting and stops at
    // the first false without sleeping for more.
    while (host_wait_input(&in, host_now_ms())) {
        if (!out.empty())
            out += ' ';
        // There is no default, so a new kind of input has to be given its own word here before a
        // test can expect it.
        switch (in.kind) {
        case HostKeyDown:
            out += "d" + std::to_string(in.key);
            if (in.ch)  // the layout's character, typed with the key
                out += "/" + std::to_string(static_cast<unsigned>(in.ch));
            break;
        case HostKeyUp: out += "u" + std::to_string(in.key); break;
        case HostChar: out += "c" + std::to_string(static_cast<unsigned>(in.ch)); break;
        case HostClose: out += "close"; break;
        case HostEnd: out += "end"; break;
        case HostRaise: out += "raise"; break;
        case HostHide: out += "hide"; break;
        case HostPointerMove:
            out += "pm" + std::to_string(in.x) + "," + std::to_string(in.y);
            break;
        case HostPointerDown:
            out += "pd" + std::to_string(in.x) + "," + std::to_string(in.y);
            break;
        case HostPointerUp: out += "pu" + std::to_string(in.x) + "," + std::to_string(in.y); break;
        // The wheel's amount travels in `key`; the cast to int lets it print with its sign. The
        // pointer's position follows the @.
        case HostPointerWheel:
            out += "pw" + std::to_string(static_cast<int>(in.key)) + "@" + std::to_string(in.x) +
                   "," + std::to_string(in.y);
            break;
        case HostTapePick: out += "tape" + std::to_string(in.key); break;
        case HostTapeClear: out += "tapeclear"; break;
        }
    }
    return out;
}

// Pushes the whole list before reading anything, so when the host comes to a key press, the text
// that belongs to it is already in the queue. A test that must look at the state between a press
// and its release calls this twice.
std::string feed(const std::vector<SDL_Event> &events)
{
    // Iterates over copies because SDL_PushEvent takes a pointer to a mutable event and writes the
    // timestamp into it, while the list is const.
    for (SDL_Event e : events)
        SDL_PushEvent(&e);
    return drain();
}

// One running host is shared by the tests of this suite: started before the first, stopped after
// the last. Held keys, the window and queued events therefore outlive a test, and a test that
// leaves a key down can change what a later one sees.
class SdlHost : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Has to come before the host starts, since SDL reads the hint when it initialises video.
        // A hint of this normal priority gives way to an SDL_VIDEODRIVER set in the environment.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_TRUE(sdl_host_start());
    }
    static void TearDownTestSuite() { sdl_host_stop(); }
    // Throws away inputs left by the start or by an earlier test, so that expected strings begin
    // from an empty queue.
    void SetUp() override { drain(); }
};

// One row: a label for the failure trace, the events pushed together, and the expected result in
// the notation of `drain`. An empty result means the host must hand on nothing.
struct KeyCase {
    const char *what;
    std::vector<SDL_Event> events;
    const char *inputs;
};

// Numbers after d and u are decimal virtual-key codes: 56 is the 8 key, 65 is A, 16 is Shift, 17
// is Ctrl. Where a scan code is carried, it sits above the low byte: Enter is 28 * 256 + 13 =
// 7181, Escape is 1 * 256 + 27 = 283. The text after a press decides the outcome: the 8 key gives
// d56 with "8" but d106 with "*". Beyond U+FFFF the units are a UTF-16 surrogate pair: U+1F600
// becomes 0xD83D 0xDE00, which is 55357 and 56832.
TEST_F(SdlHost, KeyboardTable)
{
    // Shorthands for the modifier state in the rows. AltGr is written out there as KMOD_MODE.
    const Uint16 shift = KMOD_LSHIFT, ctrl = KMOD_LCTRL, caps = KMOD_CAPS;
    const KeyCase cases[] = {
        {"digit row",
         {key(SDLK_8, SDL_SCANCODE_8, true), text("8"), key(SDLK_8, SDL_SCANCODE_8, false)},
         "d56 u56"},
        {"Shift+8 types * on a US layout: the desktop's multiplication key",
         {key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true, shift),
          key(SDLK_8, SDL_SCANCODE_8, true, shift), text("*"),
          key(SDLK_8, SDL_SCANCODE_8, false, shift), key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, false)},
         "d16 d106 u106 u16"},
        {"Shift+= types + on a US layout",
         {key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true, shift),
          key(SDLK_EQUALS, SDL_SCANCODE_EQUALS, true, shift), text("+"),
          key(SDLK_EQUALS, SDL_SCANCODE_EQUALS, false, shift)},
         "d16 d107 u107"},
        {"= is Enter",
         {key(SDLK_EQUALS, SDL_SCANCODE_EQUALS, true), text("="),
          key(SDLK_EQUALS, SDL_SCANCODE_EQUALS, false)},
         "d13 u13"},
        {"- and / of the main keys",
         {key(SDLK_MINUS, SDL_SCANCODE_MINUS, true), text("-"),
          key(SDLK_SLASH, SDL_SCANCODE_SLASH, true), text("/")},
         "d109 d111"},
        {"Shift let go before the # key: its release is still the pound's",
         {key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true, shift),
          key(SDLK_3, SDL_SCANCODE_3, true, shift), text("#"),
          key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, false), key(SDLK_3, SDL_SCANCODE_3, false)},
         "d16 d120 u16 u120"},
        {"keypad digit and its text",
         {key(SDLK_KP_5, SDL_SCANCODE_KP_5, true), text("5"),
          key(SDLK_KP_5, SDL_SCANCODE_KP_5, false)},
         "d53 u53"},
        {"keypad operators",
         {key(SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, true), text("*"),
          key(SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, true), text("/"),
          key(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, true), text("+"),
          key(SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, true), text("-")},
         "d106 d111 d107 d109"},
        {"keypad point and comma type themselves",
         {key(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, true), text("."),
          key(SDLK_KP_COMMA, SDL_SCANCODE_KP_COMMA, true), text(",")},
         "c46 c44"},
        {"function keys",
         {key(SDLK_F8, SDL_SCANCODE_F8, true), key(SDLK_F9, SDL_SCANCODE_F9, true),
          key(SDLK_F3, SDL_SCANCODE_F3, true), key(SDLK_F1, SDL_SCANCODE_F1, true),
          key(SDLK_F2, SDL_SCANCODE_F2, true)},
         "d119 d120 d114 d112 d113"},
        {"navigation and action; the PC's Enter carries its scan code",
         {key(SDLK_LEFT, SDL_SCANCODE_LEFT, true), key(SDLK_UP, SDL_SCANCODE_UP, true),
          key(SDLK_RIGHT, SDL_SCANCODE_RIGHT, true), key(SDLK_DOWN, SDL_SCANCODE_DOWN, true),
          key(SDLK_RETURN, SDL_SCANCODE_RETURN, true),
          key(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, true)},
         "d37 d38 d39 d40 d7181 d7181"},
        {"Backspace is Back; Escape is Back with the PC's scan code; Tab",
         {key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true),
          key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true), key(SDLK_TAB, SDL_SCANCODE_TAB, true)},
         "d27 d283 d9"},
        {"a letter is its key; TranslateMessage makes the character",
         {key(SDLK_a, SDL_SCANCODE_A, true), text("a"), key(SDLK_a, SDL_SCANCODE_A, false)},
         "d65 u65"},
        {"Shift+letter",
         {key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true, shift),
          key(SDLK_a, SDL_SCANCODE_A, true, shift), text("A")},
         "d16 d65"},
        {"Caps Lock: the character alone, or it would come out lower case",
         {key(SDLK_a, SDL_SCANCODE_A, true, caps), text("A"),
          key(SDLK_a, SDL_SCANCODE_A, false, caps)},
         "c65"},
        {"a Cyrillic letter is the Latin key at its place, typing itself",
         {key(0x444, SDL_SCANCODE_A, true), text("\xD1\x84"), key(0x444, SDL_SCANCODE_A, false)},
         "d65/1092 u65"},
        {"a capital Cyrillic letter, with Shift",
         {key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true, shift),
          key(0x43F, SDL_SCANCODE_G, true, shift), text("\xD0\x9F")},
         "d16 d71/1055"},
        {"Shift+3 typing \u2116 under Cyrillic is #, typing \u2116",
         {key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true, shift),
          key(SDLK_3, SDL_SCANCODE_3, true, shift), text("\xE2\x84\x96"),
          key(SDLK_3, SDL_SCANCODE_3, false, shift)},
         "d16 d120/8470 u120"},
        {"a Cyrillic letter on a key with no Latin letter is a character",
         {key(0x431, SDL_SCANCODE_COMMA, true), text("\xD0\xB1"),
          key(0x431, SDL_SCANCODE_COMMA, false)},
         "c1073"},
        {"AltGr+e typing \u20ac: a character, no letter key",
         {key(SDLK_e, SDL_SCANCODE_E, true, KMOD_MODE), text("\xE2\x82\xAC"),
          key(SDLK_e, SDL_SCANCODE_E, false, KMOD_MODE)},
         "c8364"},
        {"AltGr+3 typing # (AZERTY) is #",
         {key('"', SDL_SCANCODE_3, true, KMOD_MODE), text("#"),
          key('"', SDL_SCANCODE_3, false, KMOD_MODE)},
         "d120 u120"},
        {"Ctrl+C under Cyrillic, where X gives the key's letter as text",
         {key(SDLK_LCTRL, SDL_SCANCODE_LCTRL, true, ctrl), key(0x441, SDL_SCANCODE_C, true, ctrl),
          text("\xD1\x81"), key(0x441, SDL_SCANCODE_C, false, ctrl)},
         "d17 d67 u67"},
        {"Ctrl+C",
         {key(SDLK_LCTRL, SDL_SCANCODE_LCTRL, true, ctrl), key(SDLK_c, SDL_SCANCODE_C, true, ctrl),
          key(SDLK_c, SDL_SCANCODE_C, false, ctrl), key(SDLK_LCTRL, SDL_SCANCODE_LCTRL, false)},
         "d17 d67 u67 u17"},
        {"Ctrl+V under a Cyrillic layout",
         {key(SDLK_RCTRL, SDL_SCANCODE_RCTRL, true, ctrl), key(0x43C, SDL_SCANCODE_V, true, ctrl)},
         "d17 d86"},
        {"AZERTY digit row without Shift",
         {key('&', SDL_SCANCODE_1, true), text("&"), key('&', SDL_SCANCODE_1, false)},
         "c38"},
        {"AZERTY digit row with Shift",
         {key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true, shift), key('&', SDL_SCANCODE_1, true, shift),
          text("1"), key('&', SDL_SCANCODE_1, false, shift)},
         "d16 d49 u49"},
        {"auto-repeat sends more downs, one up",
         {key(SDLK_8, SDL_SCANCODE_8, true), text("8"), key(SDLK_8, SDL_SCANCODE_8, true, 0, true),
          text("8"), key(SDLK_8, SDL_SCANCODE_8, false)},
         "d56 d56 u56"},
        {"space and punctuation are characters",
         {key(SDLK_SPACE, SDL_SCANCODE_SPACE, true), text(" "),
          key(SDLK_PERIOD, SDL_SCANCODE_PERIOD, true), text(".")},
         "c32 c46"},
        {"a release without its press is dropped", {key(SDLK_9, SDL_SCANCODE_9, false)}, ""},
        {"input-method text of a digit presses the key", {text("7")}, "d55 u55"},
        {"input-method text", {text("\xE2\x82\xAC")}, "c8364"},
        {"beyond U+FFFF: two units", {text("\xF0\x9F\x98\x80")}, "c55357 c56832"},
        {"close button", {window_event(SDL_WINDOWEVENT_CLOSE)}, "close"},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A non-fatal check, so a failing row still reaches the releases below and the remaining
        // rows run.
        EXPECT_EQ(feed(c.events), c.inputs);
        // Leave nothing held for the next row.
        for (SDL_Scancode s :
             {SDL_SCANCODE_LSHIFT,    SDL_SCANCODE_RCTRL,     SDL_SCANCODE_KP_MULTIPLY,
              SDL_SCANCODE_KP_DIVIDE, SDL_SCANCODE_F8,        SDL_SCANCODE_F9,
              SDL_SCANCODE_F3,        SDL_SCANCODE_F1,        SDL_SCANCODE_F2,
              SDL_SCANCODE_LEFT,      SDL_SCANCODE_UP,        SDL_SCANCODE_RIGHT,
              SDL_SCANCODE_DOWN,      SDL_SCANCODE_RETURN,    SDL_SCANCODE_KP_ENTER,
              SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_ESCAPE,    SDL_SCANCODE_A,
              SDL_SCANCODE_V,         SDL_SCANCODE_1,         SDL_SCANCODE_SPACE,
              SDL_SCANCODE_PERIOD,    SDL_SCANCODE_8,         SDL_SCANCODE_EQUALS,
              SDL_SCANCODE_MINUS,     SDL_SCANCODE_SLASH,     SDL_SCANCODE_KP_PLUS,
              SDL_SCANCODE_KP_MINUS,  SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_KP_COMMA,
              SDL_SCANCODE_LCTRL,     SDL_SCANCODE_G,         SDL_SCANCODE_3,
              SDL_SCANCODE_E}) {
            // The symbol is left unknown, so the scan code alone says which key comes up.
            // Releasing a key that is not held does no harm: it gives no input, as the row with
            // the lone 9 expects.
            SDL_Event up = key(SDLK_UNKNOWN, s, false);
            SDL_PushEvent(&up);
        }
        // Discards the key-ups these releases produce; otherwise they would stand at the front of
        // the next row's result.
        drain();
    }
}

// With nothing queued, the wait must return false and not before its time. There is no upper
// bound, because a busy machine may wake the test late.
TEST_F(SdlHost, WaitReturnsAtTheDeadline)
{
    HostInput in;
    uint64_t start = host_now_ms();
    // The deadline is a point on the clock of `host_now_ms`, not a duration, hence start + 30.
    EXPECT_FALSE(host_wait_input(&in, start + 30));
    EXPECT_GE(host_now_ms(), start + 30);
}

// Nothing is read until all events are pushed. SDL refuses events when its queue is full, and the
// result of SDL_PushEvent is not looked at here, so a loss would show up in the counts below.
TEST_F(SdlHost, MoreEventsThanSdlsQueueHoldsAllArrive)
{
    // 120,000 events waiting at once, where SDL's own queue holds 65,535.
    const int keys = 40000;
    for (int i = 0; i < keys; ++i) {
        // Three events for each key, 40,000 times. The text "1" must merge into its key press, so
        // two inputs are expected from each three events.
        SDL_Event events[] = {key(SDLK_1, SDL_SCANCODE_1, true), text("1"),
                              key(SDLK_1, SDL_SCANCODE_1, false)};
        for (SDL_Event &e : events)
            SDL_PushEvent(&e);
    }
    // `others` would catch a "1" handed on a second time as a character. The loop counts and does
    // not check the order of downs and ups.
    int downs = 0, ups = 0, others = 0;
    HostInput in;
    while (host_wait_input(&in, host_now_ms())) {
        if (in.kind == HostKeyDown && in.key == '1')
            ++downs;
        else if (in.kind == HostKeyUp && in.key == '1')
            ++ups;
        else
            ++others;
    }
    EXPECT_EQ(downs, keys);
    EXPECT_EQ(ups, keys);
    EXPECT_EQ(others, 0);
}

// A termination signal ends the session: the program closes without waiting for anyone.
TEST_F(SdlHost, SignalToQuitEndsTheSession)
{
    // SDL queues SDL_QUIT when it catches SIGINT or SIGTERM.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // "end" and not "close", which is what the window's close button gives in the keyboard table.
    EXPECT_EQ(drain(), "end");
}

// A point of the window over the middle of a keypad key, from the layout the keypad reports.
SDL_Point middle_of(unsigned vk)
{
    // Asked anew on each call, so the point follows the present scale and position of the keypad.
    const FrameLayout f = frame_layout();
    const int scale = f.scale;
    unsigned code;
    int x, y, w, h;
    std::string layout = keypad_layout_text();
    // Each line holds a key code and its box in phone pixels, relative to the keypad. The text
    // must end in a newline: then the last step lands on layout.size() and the loop ends. Without
    // one, find would return npos, and npos + 1 wraps to 0, the start again. For a box with x 10
    // and w 41 at scale 3, the point lies (10 + 20) * 3 = 90 window pixels right of the keypad's
    // left edge.
    for (size_t at = 0; at < layout.size(); at = layout.find('\n', at) + 1) {
        if (std::sscanf(layout.c_str() + at, "%u %d %d %d %d", &code, &x, &y, &w, &h) == 5 &&
            code == vk)
            return SDL_Point{f.keypad_x + (x + w / 2) * scale, f.keypad_y + (y + h / 2) * scale};
    }
    // ADD_FAILURE records the failure without returning, which a fatal assertion could not do in a
    // function that returns a value. The caller goes on with the window's corner.
    ADD_FAILURE() << "no key " << vk;
    return SDL_Point{0, 0};
}

TEST_F(SdlHost, ClickingTheKeypadPressesPhoneKeys)
{
    std::vector<uint32_t> frame(screen_width * screen_height, 0x00FFFFFF);
    host_present(frame.data(), screen_width, screen_height);
    // Checked before any point is computed: all offsets are multiplied by the scale, so at 0 the
    // keys would collapse onto one pixel.
    ASSERT_GE(window_scale(), 1);
    const unsigned keys[] = {'1',       '5',       '0',      VK_TSTAR,  VK_TPOUND,
                             VK_TSOFT1, VK_TSOFT2, VK_TTALK, VK_TBACK,  VK_TLEFT,
                             VK_TUP,    VK_TRIGHT, VK_TDOWN, VK_TACTION};
    for (unsigned vk : keys) {
        SCOPED_TRACE(vk);
        SDL_Point p = middle_of(vk);
        // Press and release are fed separately, so the pressed state can be read between them.
        EXPECT_EQ(feed({mouse(p.x, p.y, true)}), "d" + std::to_string(vk));
        EXPECT_TRUE(keypad_is_pressed(vk));
        // Released anywhere, the key that went down comes up.
        EXPECT_EQ(feed({mouse(0, 0, false)}), "u" + std::to_string(vk));
        EXPECT_FALSE(keypad_is_pressed(vk));
    }
    // On the phone screen the mouse is a pointer for the layer, in phone pixels;
    // the status line and the gaps between the drawn keys are no keys.
    const FrameLayout f = frame_layout();
    const int scale = f.scale, sx = f.screen_x, sy = f.screen_y;
    // The host undoes the scale and the screen's offset: at scale 3 the press is 150 window pixels
    // right of the screen's edge and is reported as 50.
    EXPECT_EQ(feed({mouse(sx + 50 * scale, sy + 60 * scale, true),
                    mouse(sx + 51 * scale, sy + 61 * scale, false)}),
              "pd50,60 pu51,61");
    // One phone pixel below the top of the status line. The release must give nothing either, as
    // no press was taken.
    EXPECT_EQ(feed({mouse(sx + 1, sy + (screen_height + 1) * scale, true), mouse(1, 1, false)}),
              "");
    // One window pixel in from the keypad's corner, which lies outside the drawn keys.
    EXPECT_EQ(feed({mouse(f.keypad_x + 1, f.keypad_y + 1, true), mouse(1, 1, false)}), "");
}

// Typing a key on the keyboard must also change how the drawn key looks. No frame is presented
// between the steps, so the host itself has to redraw the key while it handles the input.
TEST_F(SdlHost, KeyboardKeysShowPressedOnTheKeypad)
{
    std::vector<uint32_t> frame(screen_width * screen_height, 0x00FFFFFF);
    host_present(frame.data(), screen_width, screen_height);
    // The surface belongs to the window and must not be freed here. SDL invalidates the pointer
    // when the window is resized, so it may be kept across the steps below as long as the size
    // stays.
    SDL_Surface *s = SDL_GetWindowSurface(host_window());
    ASSERT_NE(s, nullptr);
    SDL_Point p = middle_of('5');
    // Beside the label, where only the key's face shows.
    p.x -= 20 * window_scale();
    auto pixel = [&] {
        // The pitch is in bytes, so it is divided by 4 to step in 32-bit pixels, which the surface
        // must have. The mask drops the top byte, which holds no colour.
        return static_cast<uint32_t *>(s->pixels)[p.y * s->pitch / 4 + p.x] & 0xFFFFFF;
    };
    // The colour at rest, taken before the press, is the reference for both comparisons; 5 must
    // not be held at this point.
    uint32_t face = pixel();
    EXPECT_EQ(feed({key(SDLK_5, SDL_SCANCODE_5, true), text("5")}), "d53");
    EXPECT_TRUE(keypad_is_pressed('5'));
    EXPECT_NE(pixel(), face);
    EXPECT_EQ(feed({key(SDLK_5, SDL_SCANCODE_5, false)}), "u53");
    // After the release the pixel must be exactly the earlier colour, so the pressed look leaves
    // nothing behind there.
    EXPECT_EQ(pixel(), face);
}

}  // namespace
