// The program icon (icon group 110): one 32 x 32 image with an alpha channel,
// kept as a character picture and turned into the icon's bytes at compile time.
#include <array>

#include "res/resource_ids.h"
#include "res/resources.h"

namespace {

const int icon_size = 32;  // pixels, width and height

// A phone calculator: display with a number above four rows of keys.
constexpr const char *icon_picture[icon_size] = {
    "................................", "................................",
    "....kkkkkkkkkkkkkkkkkkkkkkkk....", "...kkkkkkkkkkkkkkkkkkkkkkkkkk...",
    "...kkddddddddddddddddddddddkk...", "...kkddddddddddddddtddtttddkk...",
    "...kkdddddddddddddttddtdtddkk...", "...kkddddddddddddddtddtdtddkk...",
    "...kkddddddddddddddtddtdtddkk...", "...kkdddddddddddddtttdtttddkk...",
    "...kkddddddddddddddddddddddkk...", "...kkddddddddddddddddddddddkk...",
    "...kkkkkkkkkkkkkkkkkkkkkkkkkk...", "...kkbbbbkkbbbbkkbbbbkkooookk...",
    "...kkbbbbkkbbbbkkbbbbkkooookk...", "...kkbbbbkkbbbbkkbbbbkkooookk...",
    "...kkkkkkkkkkkkkkkkkkkkkkkkkk...", "...kkbbbbkkbbbbkkbbbbkkooookk...",
    "...kkbbbbkkbbbbkkbbbbkkooookk...", "...kkbbbbkkbbbbkkbbbbkkooookk...",
    "...kkkkkkkkkkkkkkkkkkkkkkkkkk...", "...kkbbbbkkbbbbkkbbbbkkooookk...",
    "...kkbbbbkkbbbbkkbbbbkkooookk...", "...kkbbbbkkbbbbkkbbbbkkooookk...",
    "...kkkkkkkkkkkkkkkkkkkkkkkkkk...", "...kkbbbbkkbbbbkkbbbbkkooookk...",
    "...kkbbbbkkbbbbkkbbbbkkooookk...", "...kkbbbbkkbbbbkkbbbbkkooookk...",
    "...kkkkkkkkkkkkkkkkkkkkkkkkkk...", "....kkkkkkkkkkkkkkkkkkkkkkkk....",
    "................................", "................................",
};

struct IconColour {
    char code;
    BYTE red, green, blue, alpha;
};

// clang-format off
// code  red  green blue alpha
constexpr IconColour icon_colours[] = {
    {'.',   0,   0,   0,   0},   // transparent
    {'k',  40,  48,  64, 255},   // body
    {'d', 210, 221, 242, 255},   // display, the built-in skin's background
    {'t',   0,   0,   0, 255},   // display text
    {'b', 228, 232, 240, 255},   // keys
    {'o', 240, 150,  40, 255},   // operator keys
};
// clang-format on

constexpr IconColour colour_of(char code)
{
    for (const IconColour &c : icon_colours)
        if (c.code == code)
            return c;
    return icon_colours[0];
}

// An icon image: BITMAPINFOHEADER of twice the height (colour rows, then the
// mask rows), 32-bit pixels bottom-up, then the 1-bit AND mask, rows of 4 bytes.
const unsigned header_bytes = 40;
const unsigned pixel_bytes = icon_size * icon_size * 4;
const unsigned mask_row_bytes = 4;  // 32 bits, already a multiple of 4 bytes
const unsigned image_bytes = header_bytes + pixel_bytes + icon_size * mask_row_bytes;

constexpr void put_le(std::array<BYTE, image_bytes> &out, unsigned at, unsigned value, int n)
{
    for (int i = 0; i < n; ++i)
        out[at + i] = (BYTE)(value >> (8 * i));
}

constexpr std::array<BYTE, image_bytes> build_icon_image()
{
    std::array<BYTE, image_bytes> out{};
    put_le(out, 0, header_bytes, 4);   // biSize
    put_le(out, 4, icon_size, 4);      // biWidth
    put_le(out, 8, icon_size * 2, 4);  // biHeight: the colour rows and the mask rows
    put_le(out, 12, 1, 2);             // biPlanes
    put_le(out, 14, 32, 2);            // biBitCount
    put_le(out, 20, pixel_bytes + icon_size * mask_row_bytes, 4);  // biSizeImage
    for (int y = 0; y < icon_size; ++y) {
        const char *row = icon_picture[icon_size - 1 - y];  // bottom-up
        for (int x = 0; x < icon_size; ++x) {
            IconColour c = colour_of(row[x]);
            unsigned at = header_bytes + (y * icon_size + x) * 4;
            out[at] = c.blue;
            out[at + 1] = c.green;
            out[at + 2] = c.red;
            out[at + 3] = c.alpha;
            if (c.alpha == 0)  // a set mask bit lets the background show through
                out[header_bytes + pixel_bytes + y * mask_row_bytes + x / 8] |=
                    (BYTE)(0x80 >> (x % 8));
        }
    }
    return out;
}

constexpr std::array<BYTE, image_bytes> icon_image = build_icon_image();

// The icon group: a 6-byte directory and one 14-byte entry naming the image.
constexpr std::array<BYTE, 20> build_icon_group()
{
    std::array<BYTE, 20> out{};
    out[2] = 1;          // idType: icon
    out[4] = 1;          // idCount
    out[6] = icon_size;  // bWidth
    out[7] = icon_size;  // bHeight
    out[10] = 1;         // wPlanes
    out[12] = 32;        // wBitCount
    for (int i = 0; i < 4; ++i)
        out[14 + i] = (BYTE)(image_bytes >> (8 * i));  // dwBytesInRes
    out[18] = IDI_PROGRAM_IMAGE;                       // nId
    return out;
}

constexpr std::array<BYTE, 20> icon_group = build_icon_group();

}  // namespace

const BYTE *const program_icon_group = icon_group.data();
const DWORD program_icon_group_size = (DWORD)icon_group.size();
const BYTE *const program_icon_image = icon_image.data();
const DWORD program_icon_image_size = (DWORD)icon_image.size();
