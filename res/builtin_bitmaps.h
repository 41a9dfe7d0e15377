// The five keypad pictures of the built-in skin, compiled in from res/*.bmp.
#pragma once

#include "platform/winapi.h"

// The pictures as RT_BITMAP resources IDB_KEYPAD_DIGITS ... IDB_KEYPAD_DOWN
// (res/resource_ids.h); chained behind the program's other resources.
extern const ResourceTable keypad_bitmap_resources;

// Each picture file without its 14-byte file header (a packed DIB), made at
// build time from res/<name>.bmp.
extern const unsigned char keypad_digits_dib[];
extern const unsigned char keypad_left_dib[];
extern const unsigned char keypad_up_dib[];
extern const unsigned char keypad_right_dib[];
extern const unsigned char keypad_down_dib[];
extern const DWORD keypad_digits_dib_size;
extern const DWORD keypad_left_dib_size;
extern const DWORD keypad_up_dib_size;
extern const DWORD keypad_right_dib_size;
extern const DWORD keypad_down_dib_size;
