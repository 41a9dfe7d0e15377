// The SDL side of the PC keyboard's table (platform/host/desktop/pc_keys.h):
// SDL's scancodes are the keys' USB usages the table names places by, and a
// letter key's Latin letter comes from its SDL key code or its place.
#include <SDL.h>

#include "platform/host/sdl/host_sdl.h"

// The table's places are USB usages, which SDL's scancodes are.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_KP_0 == 0x62 && SDL_SCANCODE_F8 == 0x41 &&
              SDL_SCANCODE_LSHIFT == 0xE1 && SDL_SCANCODE_KP_EQUALS == 0x67);

char32_t latin_letter_of_key(int32_t sdl_keycode, int sdl_scancode, bool shift)
{
    char32_t letter = 0;
    if (sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z)
        letter = U'a' + static_cast<char32_t>(sdl_keycode - SDLK_a);
    // A non-Latin layout names the key by its own letter; the platform, like
    // the real one, names it by the Latin letter at the same place.
    else if (sdl_keycode >= 0x80 && sdl_scancode >= SDL_SCANCODE_A &&
             sdl_scancode <= SDL_SCANCODE_Z)
        letter = U'a' + static_cast<char32_t>(sdl_scancode - SDL_SCANCODE_A);
    return letter && shift ? letter - U'a' + U'A' : letter;
}
