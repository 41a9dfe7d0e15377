// The PC keyboard's table (pc_key_table.h) as the hosts look it up: a key by
// its place, a typed character by itself, and the rule that decides what a key
// press that typed some text presses. Free of SDL's, Windows' and the layer's
// headers, so that every host and the headless driver can include it.
#pragma once

#include <string_view>

// The key a PC key presses by its place on the keyboard, whatever the layout:
// by its USB usage (SDL's scancode) or its Windows virtual-key code; 0 if none.
unsigned pc_key_at_usage(unsigned usb_usage);
unsigned pc_key_of_windows_vk(unsigned windows_vk);
// The key a typed character presses wherever the layout puts it: digits, '#',
// '=' (Enter), + - * / (the desktop's operator keys); 0 if none.
unsigned pc_key_of_char(char32_t ch);

// What a key press that is no place key sends: the key it presses, or 0 when
// its text goes to the program as characters alone. latin is the letter the key
// has on a US keyboard ('a'..'z', 'A'..'Z' with Shift; 0 for a key that is no
// letter); text is what the layout typed. A character of the table presses its
// key; a letter key goes as its letter's code 'A'..'Z' when it typed its own
// letter or nothing (the layer makes the character of the code, as
// TranslateMessage does), or under Control (a shortcut).
unsigned pc_key_of_typing(char32_t latin, std::u16string_view text, bool control);
