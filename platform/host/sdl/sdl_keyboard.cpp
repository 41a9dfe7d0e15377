// The SDL side of the PC keyboard's table (platform/host/desktop/pc_keys.h):
// SDL's scancodes are the keys' USB usages the table names places by, and a
// key's Latin character comes from its SDL key code or its place.
#include <SDL.h>

#include "platform/host/desktop/pc_keys.h"
#include "platform/host/sdl/host_sdl.h"

// The table's places are USB usages, which SDL's scancodes are.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_KP_0 == 0x62 && SDL_SCANCODE_F8 == 0x41 &&
              SDL_SCANCODE_LSHIFT == 0xE1 && SDL_SCANCODE_KP_EQUALS == 0x67);

char32_t latin_char_of_key(int32_t sdl_keycode, int sdl_scancode, bool shift)
{
    if (sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z)  // a Latin layout's letter, where it is
        return (shift ? U'A' : U'a') + static_cast<char32_t>(sdl_keycode - SDLK_a);
    // Another script's letter, or no letter: what the key has on a US keyboard.
    return pc_latin_char_at_usage(static_cast<unsigned>(sdl_scancode), shift);
}
