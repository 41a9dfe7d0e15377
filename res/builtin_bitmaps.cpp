// The built-in keypad pictures as a resource table (the bytes come from res/*.bmp).
#include "res/builtin_bitmaps.h"

namespace {

const WORD bitmap_type = 2;  // RT_BITMAP

// type         id   picture (keypad layer)       bytes
const ResourceEntry entries[] = {
    {bitmap_type, 108, keypad_digits_dib, keypad_digits_dib_size},  // 0 no layer
    {bitmap_type, 116, keypad_left_dib, keypad_left_dib_size},      // 1 Left
    {bitmap_type, 109, keypad_up_dib, keypad_up_dib_size},          // 2 Up
    {bitmap_type, 105, keypad_right_dib, keypad_right_dib_size},    // 3 Right
    {bitmap_type, 107, keypad_down_dib, keypad_down_dib_size},      // 4 Down
};

}  // namespace

const ResourceTable keypad_bitmap_resources = {entries, sizeof entries / sizeof *entries, nullptr};
