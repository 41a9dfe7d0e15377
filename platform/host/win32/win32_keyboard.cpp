// The keyboard table, as on Linux: which PC key presses which phone key. Keys
// that mean the same in every layout go by their virtual-key code; the digit
// row, # = + - * / by the character the layout gives (win32_events.cpp).
#include "platform/host/win32/win32_host.h"

namespace {

struct FixedKey {
    unsigned pc;     // Windows virtual-key code
    unsigned phone;  // the layer's key code
};

// Phone key codes (the numbers the layer's VK_T* names stand for).
const unsigned soft1 = 0x70, soft2 = 0x71, talk = 0x72, star = 0x77, pound = 0x78;
const unsigned action = 0x0D, back = 0x1B, left = 0x25, up = 0x26, right = 0x27, down = 0x28;
const unsigned multiply = 0x6A, add = 0x6B, subtract = 0x6D, divide = 0x6F;

// clang-format off
// PC key                  phone key
const FixedKey fixed_keys[] = {
    { 0x60 /* NUMPAD0 */,  '0' },
    { 0x61,                '1' },
    { 0x62,                '2' },
    { 0x63,                '3' },
    { 0x64,                '4' },
    { 0x65,                '5' },
    { 0x66,                '6' },
    { 0x67,                '7' },
    { 0x68,                '8' },
    { 0x69 /* NUMPAD9 */,  '9' },
    { 0x77 /* F8 */,       star },
    { 0x78 /* F9 */,       pound },
    // the desktop's own operator keys, the same codes from either part of the keyboard
    { 0x6A /* MULTIPLY */, multiply },
    { 0x6F /* DIVIDE */,   divide },
    { 0x6B /* ADD */,      add },
    { 0x6D /* SUBTRACT */, subtract },
    { 0x25 /* LEFT */,     left },
    { 0x26 /* UP */,       up },
    { 0x27 /* RIGHT */,    right },
    { 0x28 /* DOWN */,     down },
    { 0x0D /* RETURN */,   action },
    { 0x08 /* BACK */,     back },
    { 0x1B /* ESCAPE */,   back },
    { 0x72 /* F3 */,       talk },
    { 0x70 /* F1 */,       soft1 },
    { 0x71 /* F2 */,       soft2 },
    { 0x10 /* SHIFT */,    0x10 },
    { 0x11 /* CONTROL */,  0x11 },
    // the edit control's caret keys
    { 0x24 /* HOME */,     0x24 },
    { 0x23 /* END */,      0x23 },
    { 0x2E /* DELETE */,   0x2E },
};
// clang-format on

struct CharKey {
    char32_t ch;
    unsigned phone;
};
const CharKey char_keys[] = {
    {U'#', pound}, {U'=', action}, {U'+', add}, {U'-', subtract}, {U'*', multiply}, {U'/', divide},
};

}  // namespace

unsigned win32_fixed_key(unsigned pc_vk)
{
    for (const FixedKey &k : fixed_keys)
        if (k.pc == pc_vk)
            return k.phone;
    return 0;
}

unsigned win32_key_of_char(char32_t ch)
{
    if (ch >= U'0' && ch <= U'9')
        return static_cast<unsigned>(ch);
    for (const CharKey &k : char_keys)
        if (k.ch == ch)
            return k.phone;
    return 0;
}
