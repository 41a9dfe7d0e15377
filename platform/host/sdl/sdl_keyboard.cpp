// The keyboard table: which PC key presses which phone key, or which of the
// desktop's own keys (+ - * / as the numeric keypad's codes). Keys that mean
// the same in every layout are looked up by their SDL key code; the digit row,
// # = + - * / are decided by the character the layout gives (see events.cpp).
#include <SDL.h>

#include "platform/host/sdl/host_sdl.h"
#include "platform/user/input.h"

namespace {

struct FixedKey {
    SDL_Keycode sdl;
    unsigned vk;
    unsigned scan = 0;  // told apart from the phone key of the same code (host_input.h)
};

// clang-format off
// PC key            phone key
const FixedKey fixed_keys[] = {
    { SDLK_KP_0,        '0' },
    { SDLK_KP_1,        '1' },
    { SDLK_KP_2,        '2' },
    { SDLK_KP_3,        '3' },
    { SDLK_KP_4,        '4' },
    { SDLK_KP_5,        '5' },
    { SDLK_KP_6,        '6' },
    { SDLK_KP_7,        '7' },
    { SDLK_KP_8,        '8' },
    { SDLK_KP_9,        '9' },
    { SDLK_F8,          VK_TSTAR },
    { SDLK_F9,          VK_TPOUND },
    // The desktop's own operator keys, the same codes from either part of the keyboard.
    { SDLK_KP_MULTIPLY, VK_MULTIPLY },
    { SDLK_KP_DIVIDE,   VK_DIVIDE },
    { SDLK_KP_PLUS,     VK_ADD },
    { SDLK_KP_MINUS,    VK_SUBTRACT },
    { SDLK_KP_EQUALS,   VK_TACTION },
    { SDLK_LEFT,        VK_TLEFT },
    { SDLK_UP,          VK_TUP },
    { SDLK_RIGHT,       VK_TRIGHT },
    { SDLK_DOWN,        VK_TDOWN },
    { SDLK_RETURN,      VK_TACTION, host_scan_enter },
    { SDLK_KP_ENTER,    VK_TACTION, host_scan_enter },
    { SDLK_BACKSPACE,   VK_TBACK },
    // Escape is the phone's Back in the main window and cancels a dialog.
    { SDLK_ESCAPE,      VK_ESCAPE,  host_scan_escape },
    { SDLK_TAB,         VK_TAB },
    { SDLK_F3,          VK_TTALK },
    { SDLK_F1,          VK_TSOFT1 },
    { SDLK_F2,          VK_TSOFT2 },
    { SDLK_LSHIFT,      VK_SHIFT },
    { SDLK_RSHIFT,      VK_SHIFT },
    { SDLK_LCTRL,       VK_CONTROL },
    { SDLK_RCTRL,       VK_CONTROL },
    // The edit control's caret keys, so that synthesised and real ones agree.
    { SDLK_HOME,        VK_HOME },
    { SDLK_END,         VK_END },
    { SDLK_DELETE,      VK_DELETE },
};
// clang-format on

}  // namespace

unsigned fixed_key_code(int32_t sdl_keycode)
{
    for (const FixedKey &k : fixed_keys)
        if (k.sdl == sdl_keycode)
            return k.vk;
    return 0;
}

unsigned fixed_key_scan_code(int32_t sdl_keycode)
{
    for (const FixedKey &k : fixed_keys)
        if (k.sdl == sdl_keycode)
            return k.scan;
    return 0;
}

namespace {

struct CharKey {
    char32_t ch;
    unsigned vk;
};

// character  key it presses, wherever the layout puts it
const CharKey char_keys[] = {
    {U'#', VK_TPOUND},   {U'=', VK_TACTION},  {U'+', VK_ADD},
    {U'-', VK_SUBTRACT}, {U'*', VK_MULTIPLY}, {U'/', VK_DIVIDE},
};

}  // namespace

unsigned phone_key_of_char(char32_t ch)
{
    if (ch >= U'0' && ch <= U'9')
        return static_cast<unsigned>(ch);
    for (const CharKey &k : char_keys)
        if (k.ch == ch)
            return k.vk;
    return 0;
}

unsigned letter_key_code(int32_t sdl_keycode, int sdl_scancode)
{
    if (sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z)
        return 'A' + static_cast<unsigned>(sdl_keycode - SDLK_a);
    // A non-Latin layout names the key by its own letter; the platform, like
    // the real one, names it by the Latin letter at the same place.
    if (sdl_keycode >= 0x80 && sdl_scancode >= SDL_SCANCODE_A && sdl_scancode <= SDL_SCANCODE_Z)
        return 'A' + static_cast<unsigned>(sdl_scancode - SDL_SCANCODE_A);
    return 0;
}

char16_t letter_key_char(unsigned letter, bool shift)
{
    return static_cast<char16_t>(shift ? letter : letter - 'A' + 'a');
}
