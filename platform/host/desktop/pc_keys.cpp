// The PC keyboard's table read into arrays, and its lookups.
#include "platform/host/desktop/pc_keys.h"

namespace {

// The table is read once for the key codes' names, then once for each array;
// each time the macros of the other kinds of row expand to nothing.
#define KEY_CODE(name, code) const unsigned name = code;
#define PLACE_KEY(place, usage, vk, key)
#define CHAR_KEY(ch, key)
#define LATIN_KEY(place, usage, vk, plain, shifted)
#include "platform/host/desktop/pc_key_table.h"
#undef KEY_CODE
#define KEY_CODE(name, code)

struct PlaceKey {
    unsigned usage;
    unsigned windows_vk;
    unsigned key;
};

struct CharKey {
    char32_t ch;
    unsigned key;
};

struct LatinKey {
    unsigned usage;
    unsigned windows_vk;
    char32_t plain, shifted;
};

#undef PLACE_KEY
#define PLACE_KEY(place, usage, vk, key) {usage, vk, key},
const PlaceKey place_keys[] = {
#include "platform/host/desktop/pc_key_table.h"
};
#undef PLACE_KEY
#define PLACE_KEY(place, usage, vk, key)

#undef CHAR_KEY
#define CHAR_KEY(ch, key) {U##ch, key},
const CharKey char_keys[] = {
#include "platform/host/desktop/pc_key_table.h"
};
#undef CHAR_KEY
#define CHAR_KEY(ch, key)

#undef LATIN_KEY
#define LATIN_KEY(place, usage, vk, plain, shifted) {usage, vk, U##plain, U##shifted},
const LatinKey latin_keys[] = {
#include "platform/host/desktop/pc_key_table.h"
};

#undef KEY_CODE
#undef PLACE_KEY
#undef CHAR_KEY
#undef LATIN_KEY

// The letter keys' places: KeyA ... KeyZ, in order in both numberings.
const unsigned usage_a = 0x04, windows_vk_a = 'A', letters = 26;

bool is_letter(char32_t ch) { return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z'); }

unsigned letter_code(char32_t ch)
{
    return static_cast<unsigned>(ch >= U'a' ? ch - U'a' + U'A' : ch);
}

// What the key of a code (in the numbering of the field, whose KeyA is a)
// types on a US keyboard.
char32_t latin_char(unsigned code, unsigned a, unsigned LatinKey::*field, bool shift)
{
    if (code >= a && code < a + letters)
        return (shift ? U'A' : U'a') + (code - a);
    for (const LatinKey &k : latin_keys)
        if (k.*field == code)
            return shift ? k.shifted : k.plain;
    return 0;
}

}  // namespace

unsigned pc_key_at_usage(unsigned usb_usage)
{
    for (const PlaceKey &k : place_keys)
        if (k.usage == usb_usage)
            return k.key;
    return 0;
}

unsigned pc_key_of_windows_vk(unsigned windows_vk)
{
    for (const PlaceKey &k : place_keys)
        if (windows_vk && k.windows_vk == windows_vk)
            return k.key;
    return 0;
}

unsigned pc_key_of_char(char32_t ch)
{
    for (const CharKey &k : char_keys)
        if (k.ch == ch)
            return k.key;
    return 0;
}

char32_t pc_latin_char_at_usage(unsigned usb_usage, bool shift)
{
    return latin_char(usb_usage, usage_a, &LatinKey::usage, shift);
}

char32_t pc_latin_char_of_windows_vk(unsigned windows_vk, bool shift)
{
    return latin_char(windows_vk, windows_vk_a, &LatinKey::windows_vk, shift);
}

PcKeyPress pc_key_of_typing(char32_t latin, std::u16string_view text, bool control, bool alt)
{
    if (text.size() == 1)
        if (unsigned key = pc_key_of_char(text[0]))
            return {key, 0};
    if (is_letter(latin) && (control || text.empty() || (text.size() == 1 && text[0] == latin)))
        return {letter_code(latin), 0};
    if (text.size() == 1 && text[0] >= 0x80 && latin && !control && !alt) {
        if (unsigned key = pc_key_of_char(latin))
            return {key, text[0]};
        if (is_letter(latin))
            return {letter_code(latin), text[0]};
    }
    return {0, 0};
}
