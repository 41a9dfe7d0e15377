// The desktop frame under the phone screen: the status line, then the phone
// keypad (soft keys, Talk, Back, the navigation pad around the action key and
// the twelve keys, each labelled with the PC key that presses it) and the
// legend of the desktop's own keys. Clicking a key presses that phone key;
// the key under the pointer shows its tooltip.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "platform/host/desktop/host_desktop.h"
#include "platform/screen_geometry.h"
#include "platform/text_drawing.h"
#include "platform/translated_text.h"
#include "platform/virtual_keys.h"

const int status_height = 14;   // phone pixels, right under the screen
const int keypad_height = 184;  // phone pixels under the status line, the legend included

namespace {

enum KeyLook { Plain, Soft, Talk, Back, Nav };

struct KeypadKey {
    unsigned vk;
    const char16_t *label;  // the PC key
    int x, y, w, h;         // phone pixels from the keypad's top-left
    int text_height;        // phone pixels
    KeyLook look;
};

// clang-format off
// vk          label      x    y   w   h  text  look
const KeypadKey keypad_keys[] = {
    { VK_TSOFT1,  u"F1",      4,   4, 48, 20, 10, Soft },
    { VK_TSOFT2,  u"F2",    124,   4, 48, 20, 10, Soft },
    { VK_TTALK,   u"F3",      4,  30, 48, 20, 10, Talk },
    { VK_TBACK,   u"Esc \u232B", 124, 30, 48, 20, 10, Back },  // Escape, Backspace
    { VK_TUP,     u"\u2191", 68,   2, 40, 15, 11, Nav },
    { VK_TLEFT,   u"\u2190", 56,  18, 17, 20, 11, Nav },
    { VK_TACTION, u"Enter",  74,  18, 28, 20,  7, Nav },  // and =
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
    { VK_TPOUND,  u"#  F9", 118, 136, 54, 24, 12, Plain },  // and # (Shift+3)
};
// clang-format on

struct LookColours {
    uint32_t face, pressed, text;
};
// clang-format off
const LookColours look_colours[] = {
    { 0x00E4E4E0, 0x00909CA8, 0x00202020 },  // Plain
    { 0x00B8C4D0, 0x00687888, 0x00202020 },  // Soft
    { 0x0060B060, 0x00307030, 0x00FFFFFF },  // Talk
    { 0x00D06060, 0x00803030, 0x00FFFFFF },  // Back
    { 0x00C8C8C8, 0x00808890, 0x00202020 },  // Nav
};
// clang-format on
const uint32_t keypad_background = 0x00303438;
const uint32_t key_border = 0x00181818;
const uint32_t status_background = 0x00202428;
const uint32_t status_text = 0x00F0E8A0;
const uint32_t legend_text = 0x00C8CCD0;
const uint32_t tooltip_face = 0x00FFFFE0;
const uint32_t tooltip_text = 0x00202020;
const int status_text_height = 10;  // phone pixels
const int legend_top = 164;         // phone pixels from the keypad's top
const int legend_line_height = 10;
const int legend_text_height = 8;
const int legend_min_text_px = 9;     // desktop pixels: smaller is not readable at factor 1
const int legend_min_fitting_px = 6;  // but smaller still rather than cut at its ends
const int tooltip_height = 13;
const int tooltip_text_height = 9;

// The desktop's own keys, beside the phone's (two lines under the keys).
const char16_t *const legend_lines[2] = {
    TRANSLATABLE(
        u"+ \u2212 * / ^ & | ~ !   . , \u0442\u043E\u0447\u043A\u0430   = Enter"),  // "точка"
    u"a\u2013f Hex   e: 1e3   Del C   Ctrl+C / Ctrl+V",
};

unsigned char held_count[256];                // presses of each phone key not yet released
unsigned hovered = 0;                         // the key under the pointer, 0 for none
std::map<unsigned, std::u16string> key_help;  // tooltips, by phone key

const KeypadKey *key_of(unsigned vk)
{
    for (const KeypadKey &k : keypad_keys)
        if (k.vk == vk)
            return &k;
    return nullptr;
}

RECT intersect(const RECT &a, const RECT &b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool is_empty(const RECT &r) { return r.left >= r.right || r.top >= r.bottom; }

// Fills r cut to clip and to the surface.
void fill(Surface &s, RECT r, const RECT &clip, uint32_t colour)
{
    r = intersect(intersect(r, clip), RECT{0, 0, s.width, s.height});
    if (is_empty(r))
        return;
    std::fill(s.row(r.top) + r.left, s.row(r.top) + r.right, colour);
    for (int row = r.top + 1; row < r.bottom; ++row)  // the rest are copies of the first row
        std::memcpy(s.row(row) + r.left, s.row(r.top) + r.left,
                    static_cast<size_t>(r.right - r.left) * 4);
}

// Rows of 32-bit pixels, pitch pixels apart: a Surface's, or the window's own.
struct Rows {
    uint32_t *first;
    size_t pitch;
    int width, height;
    uint32_t *row(LONG y) const { return first + static_cast<size_t>(y) * pitch; }
};
Rows rows_of(Surface &s)
{
    return Rows{s.pixels.data(), static_cast<size_t>(s.width), s.width, s.height};
}

// A key's one-factor-wide border and its face inside it, cut to clip. Every
// row is either border or face between two borders: the first of each kind is
// made pixel by pixel and the others are copies of it.
void fill_key(const Rows &s, const RECT &on, const RECT &clip, int scale, uint32_t border,
              uint32_t face)
{
    const RECT r = intersect(intersect(on, clip), RECT{0, 0, s.width, s.height});
    if (is_empty(r))
        return;
    const size_t bytes = static_cast<size_t>(r.right - r.left) * 4;
    const uint32_t *border_row = nullptr, *face_row = nullptr;
    for (LONG y = r.top; y < r.bottom; ++y) {
        uint32_t *row = s.row(y) + r.left;
        const bool edge = y < on.top + scale || y >= on.bottom - scale;
        const uint32_t *&made = edge ? border_row : face_row;
        if (made) {
            std::memcpy(row, made, bytes);
            continue;
        }
        for (LONG x = r.left; x < r.right; ++x)
            row[x - r.left] = edge || x < on.left + scale || x >= on.right - scale ? border : face;
        made = row;
    }
}
void fill_key(Surface &s, const RECT &on, const RECT &clip, int scale, uint32_t border,
              uint32_t face)
{
    fill_key(rows_of(s), on, clip, scale, border, face);
}

bool contains(const RECT &outer, const RECT &inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

void fill(Surface &s, int x, int y, int w, int h, uint32_t colour)
{
    fill(s, RECT{x, y, x + w, y + h}, RECT{0, 0, s.width, s.height}, colour);
}

// The legend line's text size at a factor: as large as is readable, and no
// larger than lets the whole line fit the keypad's width with a pixel of the
// factor at each side (at 1x the readable size is too wide for the longer line).
int legend_size(int line, int scale)
{
    const int width = (screen_width - 2) * scale;
    int size = std::max(legend_text_height * scale, legend_min_text_px);
    for (; size > legend_min_fitting_px; --size) {
        SIZE extent{};
        measure_text(translated_text(legend_lines[line]), -1, TextFont{size, false},
                     DT_SINGLELINE | DT_NOPREFIX, 0, extent);
        if (extent.cx <= width)
            break;
    }
    return size;
}

RECT key_rect(const KeypadKey &k, int scale)
{
    return RECT{k.x * scale, k.y * scale, (k.x + k.w) * scale, (k.y + k.h) * scale};
}

const size_t key_count = sizeof keypad_keys / sizeof *keypad_keys;

// What a key's label drew over its face, kept per key, up and pressed: its
// glyphs blended at the factor cost more than the rest of a press's paint, and
// a press draws the same picture each time. Only the box of the pixels the
// label changed is kept (a few kilobytes at 4x), not the whole key.
struct LabelPicture {
    int scale = 0;  // 0: not drawn yet
    unsigned faces = 0;
    RECT box{};  // in the key, key pixels at the factor
    Surface pixels;
};
LabelPicture label_pictures[key_count][2];

// The label of a key at the factor, drawn on its face alone the first time;
// drawn again when the factor or the faces changed, or no face drew it. The
// key's rows are each a copy of its first border row or of its first face row
// (fill_key), so those two are all it takes to see what the label changed.
const LabelPicture &label_picture(size_t index, bool pressed, int scale)
{
    LabelPicture &p = label_pictures[index][pressed];
    if (p.scale == scale && p.faces == text_faces_changes())
        return p;
    const KeypadKey &k = keypad_keys[index];
    const LookColours &c = look_colours[k.look];
    RECT on = key_rect(k, scale);
    on = RECT{0, 0, on.right - on.left, on.bottom - on.top};
    Surface whole;
    whole.resize(on.right, on.bottom, 0);
    fill_key(whole, on, on, scale, key_border, pressed ? c.pressed : c.face);
    const int face_y = std::min<int>(scale, on.bottom - 1);
    const std::vector<uint32_t> edge_row(whole.row(0), whole.row(0) + on.right),
        face_row(whole.row(face_y), whole.row(face_y) + on.right);
    bool drawn = draw_text(whole, on, on, k.label, -1, k.text_height * scale, true, c.text,
                           DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, false, 0) > 0;
    RECT box{on.right, on.bottom, 0, 0};
    for (int y = 0; y < on.bottom; ++y) {
        const bool edge = y < scale || y >= on.bottom - scale;
        const uint32_t *plain = edge ? edge_row.data() : face_row.data();
        for (int x = 0; x < on.right; ++x)
            if (whole.row(y)[x] != plain[x])
                box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
    }
    p.box = rect_empty(box) ? RECT{0, 0, 0, 0} : box;
    p.pixels.resize(p.box.right - p.box.left, p.box.bottom - p.box.top, 0);
    for (int y = 0; y < p.pixels.height; ++y)
        std::memcpy(p.pixels.row(y), whole.row(p.box.top + y) + p.box.left,
                    static_cast<size_t>(p.pixels.width) * 4);
    p.scale = drawn ? scale : 0;
    p.faces = text_faces_changes();
    return p;
}

// A key at on (dest pixels), its border and face filled, its label copied from
// its picture; cut to clip.
void draw_key(const Rows &dest, size_t index, const RECT &on, const RECT &clip, int scale)
{
    const KeypadKey &k = keypad_keys[index];
    const LookColours &c = look_colours[k.look];
    const bool pressed = keypad_is_pressed(k.vk);
    fill_key(dest, on, clip, scale, key_border, pressed ? c.pressed : c.face);
    const LabelPicture &p = label_picture(index, pressed, scale);
    const RECT label = rect_offset(p.box, on.left, on.top);
    const RECT shown = intersect(intersect(label, clip), RECT{0, 0, dest.width, dest.height});
    if (is_empty(shown))
        return;
    for (LONG y = shown.top; y < shown.bottom; ++y)
        std::memcpy(dest.row(y) + shown.left,
                    p.pixels.row(y - label.top) + (shown.left - label.left),
                    static_cast<size_t>(shown.right - shown.left) * 4);
}

}  // namespace

unsigned keypad_key_at(int x, int y)
{
    for (const KeypadKey &k : keypad_keys)
        if (x >= k.x && x < k.x + k.w && y >= k.y && y < k.y + k.h)
            return k.vk;
    return 0;
}

static bool on_keypad(unsigned vk) { return key_of(vk) != nullptr; }

bool keypad_set_pressed(unsigned vk, bool pressed)
{
    vk &= 0xFF;  // the PC's Escape and Enter show the phone keys they press (host_input.h)
    if (!on_keypad(vk))
        return false;
    unsigned char &n = held_count[vk];
    bool was = n != 0;
    if (pressed && n < 255)
        ++n;
    else if (!pressed && n > 0)
        --n;
    return was != (n != 0);
}

bool keypad_is_pressed(unsigned vk) { return vk < 256 && held_count[vk] != 0; }

bool keypad_set_hover(unsigned vk)
{
    if (!on_keypad(vk))
        vk = 0;
    bool changed = vk != hovered;
    hovered = vk;
    return changed;
}

unsigned keypad_hovered() { return hovered; }

void keypad_set_help(unsigned vk, const std::u16string &text) { key_help[vk] = text; }

std::u16string keypad_help(unsigned vk)
{
    auto found = key_help.find(vk);
    return found == key_help.end() ? std::u16string() : found->second;
}

void draw_status(Surface &dest, int top, int scale, const std::u16string &text)
{
    fill(dest, 0, top, screen_width * scale, status_height * scale, status_background);
    RECT rect{3 * scale, top, (screen_width - 3) * scale, top + status_height * scale};
    draw_text(dest, rect, rect, text.c_str(), static_cast<int>(text.size()),
              status_text_height * scale, false, status_text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, false, 0);
}

// Where the tooltip of the hovered key stands, keypad pixels at the factor:
// above the key, or below the keys of the top row, inside the keypad so that it
// never covers the phone screen. Empty when no tooltip shows.
RECT keypad_tooltip_area(int scale)
{
    const KeypadKey *k = key_of(hovered);
    std::u16string text = keypad_help(hovered);
    if (!k || text.empty())
        return RECT{0, 0, 0, 0};
    SIZE size{};
    measure_text(text.c_str(), static_cast<int>(text.size()),
                 TextFont{tooltip_text_height * scale, false}, DT_SINGLELINE | DT_NOPREFIX, 0,
                 size);
    int w = std::min<int>(size.cx + 6 * scale, screen_width * scale), h = tooltip_height * scale;
    int x = std::clamp<int>((k->x + k->w / 2) * scale - w / 2, 0, screen_width * scale - w);
    int y = (k->y - tooltip_height - 1) * scale;
    if (y < 0)
        y = (k->y + k->h + 1) * scale;
    return RECT{x, y, x + w, y + h};
}

RECT keypad_key_area(unsigned vk, int scale)
{
    const KeypadKey *k = key_of(vk);
    return k ? key_rect(*k, scale) : RECT{0, 0, 0, 0};
}

void draw_keypad_area(Surface &dest, int top, int scale, RECT area)
{
    area = intersect(area, RECT{0, 0, screen_width * scale, keypad_height * scale});
    if (is_empty(area))
        return;
    RECT clip{area.left, area.top + top, area.right, area.bottom + top};  // in dest
    bool inside_one_key = false;  // a key's own change: no background shows
    for (const KeypadKey &k : keypad_keys)
        inside_one_key = inside_one_key || contains(key_rect(k, scale), area);
    if (!inside_one_key)
        fill(dest, RECT{0, top, screen_width * scale, top + keypad_height * scale}, clip,
             keypad_background);
    for (size_t i = 0; i < key_count; ++i) {
        RECT r = key_rect(keypad_keys[i], scale);
        if (!is_empty(intersect(r, area)))
            draw_key(rows_of(dest), i, RECT{r.left, r.top + top, r.right, r.bottom + top}, clip,
                     scale);
    }
    for (int line = 0; line < 2; ++line) {
        int y = top + (legend_top + line * legend_line_height) * scale;
        RECT rect{0, y, screen_width * scale, y + legend_line_height * scale};
        if (!is_empty(intersect(rect, clip)))
            draw_text(dest, intersect(rect, clip), rect, translated_text(legend_lines[line]), -1,
                      legend_size(line, scale), false, legend_text,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, false, 0);
    }
    RECT tip = keypad_tooltip_area(scale);
    if (is_empty(intersect(tip, area)))
        return;
    std::u16string text = keypad_help(hovered);
    RECT on{tip.left, tip.top + top, tip.right, tip.bottom + top};
    fill_key(dest, on, clip, scale, key_border, tooltip_face);
    draw_text(dest, intersect(on, clip), on, text.c_str(), static_cast<int>(text.size()),
              tooltip_text_height * scale, false, tooltip_text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, false, 0);
}

bool draw_keypad_key(const RECT &area, int scale, uint32_t *pixels, size_t pitch)
{
    if (!is_empty(intersect(keypad_tooltip_area(scale), area)))
        return false;
    for (size_t i = 0; i < key_count; ++i) {
        const RECT r = key_rect(keypad_keys[i], scale);
        if (r.left != area.left || r.top != area.top || r.right != area.right ||
            r.bottom != area.bottom)
            continue;
        const RECT on{0, 0, r.right - r.left, r.bottom - r.top};
        draw_key(Rows{pixels, pitch, on.right, on.bottom}, i, on, on, scale);
        return true;
    }
    return false;
}

void draw_keypad(Surface &dest, int top, int scale)
{
    draw_keypad_area(dest, top, scale, RECT{0, 0, screen_width * scale, keypad_height * scale});
}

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
