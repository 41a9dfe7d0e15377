// The phone keypad drawn under the screen: soft keys, Talk, Back, the
// navigation pad around the action key, and the twelve keys, each labelled
// with the PC key that presses it. Clicking a key presses that phone key.
#include <cstdio>

#include "platform/host/sdl/host_sdl.h"
#include "platform/user/input.h"
#include "platform/gdi/text_render.h"
#include "platform/shell/screen.h"

// Describes the keypad in one table of keys, in phone pixels, from which drawing, hit testing and
// the text listing all work, so a key moved in the table moves in all three. Presses are counted
// per key by keypad_set_pressed, and draw_keypad reads the counts to choose each key's colour.
// Nothing is redrawn on a press: the return value tells the caller that the key's look changed.
// Drawing takes a scale, while hit testing expects unscaled phone pixels from the keypad's own
// corner.
const int keypad_height = 164;  // phone pixels under the screen

namespace {

enum KeyLook { Plain, Soft, Talk, Back, Nav };

struct KeypadKey {
    unsigned vk;
    const char16_t *label;  // the PC key
    int x, y, w, h;         // phone pixels from the keypad's top-left
    int text_height;        // phone pixels
    KeyLook look;
};

// vk          label      x    y   w   h  text  look
const KeypadKey keypad_keys[] = {
    { VK_TSOFT1,  u"F1",      4,   4, 48, 20, 10, Soft },
    { VK_TSOFT2,  u"F2",    124,   4, 48, 20, 10, Soft },
    { VK_TTALK,   u"F3",      4,  30, 48, 20, 10, Talk },
    { VK_TBACK,   u"Esc",   124,  30, 48, 20, 10, Back },
    { VK_TUP,     u"\u2191", 68,   2, 40, 15, 11, Nav },
    { VK_TLEFT,   u"\u2190", 56,  18, 17, 20, 11, Nav },
    { VK_TACTION, u"Enter",  74,  18, 28, 20,  7, Nav },
    { VK_TRIGHT,  u"\u2192",103,  18, 17, 20, 11, Nav },
    { VK_TDOWN,   u"\u2193", 68,  39, 40, 15, 11, Nav },
    { '1',        u"1",       4,  58, 54, 24, 13, Plain },
    { '2',        u"2",      61,  58, 54, 24, 13, Plain },
    { '3',        u"3",     118,  58, 54, 24, 13, Plain },
    { '4',        u"4",       4,  84, 54, 24, 13, Plain },
    { '5',        u"5",      61,  84, 54, 24, 13, Plain },
    { '6',        u"6",     118,  84, 54, 24, 13, Plain },
    { '7',        u"7",       4, 110, 54, 24, 13, Plain },
    { '8',        u"8",      61, 110, 54, 24, 13, Plain },
    { '9',        u"9",     118, 110, 54, 24, 13, Plain },
    { VK_TSTAR,   u"*  F8",   4, 136, 54, 24, 12, Plain },
    { '0',        u"0",      61, 136, 54, 24, 13, Plain },
    { VK_TPOUND,  u"#  F9", 118, 136, 54, 24, 12, Plain },
};

struct LookColours {
    uint32_t face, pressed, text;
};
// Indexed by KeyLook, so the rows must stay in the order of that enum, and a new look needs a row
// here.
const LookColours look_colours[] = {
    { 0x00E4E4E0, 0x00909CA8, 0x00202020 },  // Plain
    { 0x00B8C4D0, 0x00687888, 0x00202020 },  // Soft
    { 0x0060B060, 0x00307030, 0x00FFFFFF },  // Talk
    { 0x00D06060, 0x00803030, 0x00FFFFFF },  // Back
    { 0x00C8C8C8, 0x00808890, 0x00202020 },  // Nav
};
const uint32_t keypad_background = 0x00303438;
const uint32_t key_border = 0x00181818;

unsigned char held_count[256];  // presses of each phone key not yet released

// Clips to the surface on all four sides, so a rectangle may lie partly or wholly outside it.
void fill(Surface &s, int x, int y, int w, int h, uint32_t colour)
{
    for (int row = y; row < y + h; ++row) {
        if (row < 0 || row >= s.height)
            continue;
        uint32_t *p = s.row(row);
        for (int col = x < 0 ? 0 : x; col < x + w && col < s.width; ++col)
            p[col] = colour;
    }
}

}  // namespace

// The right and bottom edges do not belong to a key: key 1 covers x from 4 to 57, x 58 to 60 is a
// gap that gives 0, and key 2 begins at 61.
unsigned keypad_key_at(int x, int y)
{
    for (const KeypadKey &k : keypad_keys)
        if (x >= k.x && x < k.x + k.w && y >= k.y && y < k.y + k.h)
            return k.vk;
    return 0;
}

static bool on_keypad(unsigned vk)
{
    for (const KeypadKey &k : keypad_keys)
        if (k.vk == vk)
            return true;
    return false;
}

// Returns whether the key changed between up and held. Two presses and two releases give true,
// false, false, true, so the key looks pressed until the last release.
bool keypad_set_pressed(unsigned vk, bool pressed)
{
    if (vk >= 256 || !on_keypad(vk))
        return false;
    unsigned char &n = held_count[vk];
    bool was = n != 0;
    // The count stops at 255 rather than wrapping to 0, which would show a held key as up; a
    // release without a press is ignored.
    if (pressed && n < 255)
        ++n;
    else if (!pressed && n > 0)
        --n;
    return was != (n != 0);
}

bool keypad_is_pressed(unsigned vk) { return vk < 256 && held_count[vk] != 0; }

void draw_keypad(Surface &dest, int top, int scale)
{
    fill(dest, 0, top, screen_width * scale, keypad_height * scale, keypad_background);
    for (const KeypadKey &k : keypad_keys) {
        const LookColours &c = look_colours[k.look];
        // At scale 2, key 5 at (61, 84) with size 54 x 24 lands at x 122, y top + 168, with size
        // 108 x 48.
        int x = k.x * scale, y = top + k.y * scale, w = k.w * scale, h = k.h * scale;
        // The border is a full rectangle; the face painted over it, one phone pixel smaller on
        // each side, leaves the rim visible.
        fill(dest, x, y, w, h, key_border);
        fill(dest, x + scale, y + scale, w - 2 * scale, h - 2 * scale,
             keypad_is_pressed(k.vk) ? c.pressed : c.face);
        RECT rect{ x, y, x + w, y + h };
        draw_text(dest, rect, rect, k.label, -1, k.text_height * scale, true,
                  c.text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, false, 0);
    }
}

// One line per key in table order: code, x, y, width, height. Key 2 gives "50 61 58 54 24", 50
// being its character code.
std::string keypad_layout_text()
{
    std::string out;
    char line[64];
    for (const KeypadKey &k : keypad_keys) {
        std::snprintf(line, sizeof line, "%u %d %d %d %d\n", k.vk, k.x, k.y, k.w, k.h);
        out += line;
    }
    return out;
}
