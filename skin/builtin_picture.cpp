// The built-in skin's keypad pictures: bitmap resources, loaded and released
// at every paint, and the display colour taken from them.
#include "engine/calc_state.h"
#include "res/resource_ids.h"
#include "skin/skin.h"
#include "ui/program.h"

// by keypad_layer: 0 digits, 1 Left, 2 Up, 3 Right, 4 Down
const WORD builtin_picture_ids[skin_picture_count] = {
    IDB_KEYPAD_DIGITS, IDB_KEYPAD_LEFT, IDB_KEYPAD_UP, IDB_KEYPAD_RIGHT, IDB_KEYPAD_DOWN,
};

void draw_builtin_picture(HDC dc, RECT &rect)
{
    int layer = calc_state.keypad_layer;
    if (layer < 0 || layer >= skin_picture_count)
        layer = 0;
    HBITMAP bitmap = LoadBitmapW(app_instance, MAKEINTRESOURCEW(builtin_picture_ids[layer]));
    HDC memory = CreateCompatibleDC(dc);
    BITMAP size{};
    HGDIOBJ previous = bitmap && memory ? SelectObject(memory, bitmap) : nullptr;
    if (previous) {
        GetObjectW(bitmap, sizeof size, &size);
        BitBlt(dc, 0, rect.bottom - size.bmHeight, size.bmWidth, size.bmHeight, memory, 0, 0,
               SRCCOPY);
        SelectObject(memory, previous);
    }
    if (memory)
        DeleteDC(memory);
    if (bitmap)
        DeleteObject(bitmap);
    // A picture that could not be shown takes no room: the display fills the window.
    place_keypad_picture(rect, size.bmHeight);
    // Sampled only from a picture that is there: elsewhere the pixel is not the skin's.
    if (previous && skin.display_background == 0)
        skin.display_background = GetPixel(dc, rect.left + 5, keypad_top + 5);
}
