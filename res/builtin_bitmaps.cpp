// The built-in keypad pictures as a resource table (the bytes come from res/*.bmp).
#include "res/builtin_bitmaps.h"

#include "res/resource_ids.h"

namespace {

// clang-format off
// type          id                 picture (keypad layer)  bytes
const ResourceEntry entries[] = {
    {ResourceBitmap, IDB_KEYPAD_DIGITS, keypad_digits_dib, keypad_digits_dib_size},  // 0 no layer
    {ResourceBitmap, IDB_KEYPAD_LEFT,   keypad_left_dib,   keypad_left_dib_size},    // 1 Left
    {ResourceBitmap, IDB_KEYPAD_UP,     keypad_up_dib,     keypad_up_dib_size},      // 2 Up
    {ResourceBitmap, IDB_KEYPAD_RIGHT,  keypad_right_dib,  keypad_right_dib_size},   // 3 Right
    {ResourceBitmap, IDB_KEYPAD_DOWN,   keypad_down_dib,   keypad_down_dib_size},    // 4 Down
};
// clang-format on

}  // namespace

const ResourceTable keypad_bitmap_resources = {entries, sizeof entries / sizeof *entries, nullptr};
