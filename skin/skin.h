// Skins and drawing: the skin in force (key map, display colours, keypad
// pictures), its loader, and the drawing of the keypad picture and the display.
#pragma once

#include "engine/key_map.h"
#include "platform/winapi.h"

// One keypad picture of a skin file. Both blocks are heap blocks owned by the
// skin, kept exactly as stored in the file; both are null when the slot is empty.
struct SkinPicture {
    BYTE *info;       // BITMAPINFOHEADER and colour table
    DWORD info_size;  // bytes in info
    BYTE *bits;       // pixel rows, bottom-up, each padded to 4 bytes
    DWORD bits_size;  // bytes in bits
};

const int skin_picture_count = 5;  // one per keypad_layer: 0 digits, 1 Left, 2 Up, 3 Right, 4 Down

struct Skin {
    KeyMap key_map;               // read by the keypad dispatcher, bytes unchecked
    COLORREF display_background;  // 0: taken from the built-in picture at the next paint
    COLORREF display_text_colour;
    SkinPicture pictures[skin_picture_count];
    int use_builtin_pictures;  // 1: draw the bitmap resources, 0: draw pictures
};

extern Skin skin;

// Loading (skin_file.cpp).
void load_skin(HWND window);
void load_builtin_skin();
void release_skin_pictures();
void release_skin_picture(int i);
bool read_skin_picture(int i, HANDLE file);
bool read_exact(HANDLE file, void *buffer, DWORD n);

// Resource ids of the built-in pictures by keypad_layer.
extern const WORD builtin_picture_ids[skin_picture_count];

// Pictures (picture.cpp, builtin_picture.cpp, keypad_picture_<build>.cpp).
extern int keypad_top;  // top of the keypad picture drawn at the last paint
UINT picture_colour_count(const BITMAPINFOHEADER *info);
// The picture's header when its info block holds a whole 40-byte BITMAPINFOHEADER
// (biSize 40), else null.
const BITMAPINFOHEADER *picture_header(const SkinPicture &picture);
// Nonzero when SetDIBitsToDevice can show the picture reading only its own
// blocks: an uncompressed bottom-up picture of 1, 4, 8 or 24 bits, its colour
// table inside the info block, its rows inside the bits block.
int picture_fits_blocks(const SkinPicture &picture);
// Puts a picture of height on the bottom edge of rect: keypad_top and rect.bottom.
void place_keypad_picture(RECT &rect, LONG height);
// Nonzero when a picture of height on the bottom of rect leaves the display
// above it room for its one line of text; a taller picture is refused.
int picture_leaves_display(const RECT &rect, LONG height);
// The calculator build's way of telling that a picture cannot be drawn.
void show_picture_error(LPCWSTR text);
void draw_builtin_picture(HDC dc, RECT &rect);
void draw_keypad_picture(HDC dc, RECT &rect);            // one per build
HPALETTE make_skin_palette(const SkinPicture &picture);  // calculator build only

// The keypad key (key-map index 0 ... 11, phone order 1 ... 9, *, 0, #) under
// a client point of the picture drawn last; -1 on none.
int picture_key_at(int x, int y, int client_bottom);

// Display (display.cpp).
extern int system_font_height;  // lfHeight of the system font; 0 until the first paint
extern LOGFONTW display_logfont;
extern HFONT display_font;
void draw_display(HDC dc, RECT rect);
// The text with its leading run of digits grouped by size, or null when no
// memory can be had; the caller frees it with LocalFree.
LPWSTR group_digits(LPCWSTR text, int size);
void create_display_font();
// Pixels the display's line of text needs: its font's character height.
int display_text_height();
