// The PC keyboard's table (pc_key_table.h) as the hosts look it up: a key by
// its place, a typed character by itself, the character a key has on a US
// keyboard, and the rule that decides what a key press that typed some text
// presses. Free of SDL's, Windows' and the layer's headers, so that every host
// and the headless driver can include it.
#pragma once

#include <string_view>

// The key a PC key presses by its place on the keyboard, whatever the layout:
// by its USB usage (SDL's scancode) or its Windows virtual-key code; 0 if none.
unsigned pc_key_at_usage(unsigned usb_usage);
unsigned pc_key_of_windows_vk(unsigned windows_vk);
// The key a typed character presses wherever the layout puts them: digits, '#',
// '=' (Enter), + - * / (the desktop's operator keys); 0 if none.
unsigned pc_key_of_char(char32_t ch);
// What a key types on a US keyboard, by its place: its letter ('a'..'z',
// 'A'..'Z' with Shift) or the character of the table's LATIN_KEY rows ('#' on
// Shift+3); 0 for the others.
char32_t pc_latin_char_at_usage(unsigned usb_usage, bool shift);
char32_t pc_latin_char_of_windows_vk(unsigned windows_vk, bool shift);

// What a key press that is no place key sends: the key it presses (0: its text
// goes to the program as characters alone) and, when the layout typed a
// character other than the key's own, that character, for the layer to type
// with the key (HostInput::ch).
struct PcKeyPress {
    unsigned key;
    char16_t typed;
};
// latin is what the key types on a US keyboard (pc_latin_char_*; for a letter
// key of a Latin layout, the layout's letter), text what the layout typed;
// control: Control is held without Alt (a shortcut; AltGr on Windows is
// Control+Alt), alt: Alt or AltGr is held. A character of the table presses its
// key; a letter key goes as its letter's code 'A'..'Z' when it typed its own
// letter or nothing (the layer makes the character of the code, as
// TranslateMessage does), or under control. A character outside ASCII typed
// with neither (Cyrillic, "№" on Shift+3) makes the key count as its Latin
// one: the key of latin, typing the character.
PcKeyPress pc_key_of_typing(char32_t latin, std::u16string_view text, bool control, bool alt);
