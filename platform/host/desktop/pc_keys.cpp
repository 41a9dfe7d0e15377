// The PC keyboard's table read into arrays, and its lookups.
#include "platform/host/desktop/pc_keys.h"

namespace {

#define KEY_CODE(name, code) const unsigned name = code;
#define PLACE_KEY(place, usage, vk, key)
#define CHAR_KEY(ch, key)
#include "platform/host/desktop/pc_key_table.h"
#undef KEY_CODE
#undef PLACE_KEY
#undef CHAR_KEY

struct PlaceKey {
    unsigned usage;
    unsigned windows_vk;
    unsigned key;
};

struct CharKey {
    char32_t ch;
    unsigned key;
};

#define KEY_CODE(name, code)
#define PLACE_KEY(place, usage, vk, key) {usage, vk, key},
#define CHAR_KEY(ch, key)
const PlaceKey place_keys[] = {
#include "platform/host/desktop/pc_key_table.h"
};
#undef PLACE_KEY
#undef CHAR_KEY
#define PLACE_KEY(place, usage, vk, key)
#define CHAR_KEY(ch, key) {U##ch, key},
const CharKey char_keys[] = {
#include "platform/host/desktop/pc_key_table.h"
};
#undef KEY_CODE
#undef PLACE_KEY
#undef CHAR_KEY

bool is_letter(char32_t ch) { return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z'); }

unsigned letter_code(char32_t ch)
{
    return static_cast<unsigned>(ch >= U'a' ? ch - U'a' + U'A' : ch);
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

unsigned pc_key_of_typing(char32_t latin, std::u16string_view text, bool control)
{
    if (text.size() == 1 && !control)
        if (unsigned key = pc_key_of_char(text[0]))
            return key;
    if (is_letter(latin) && (control || text.empty() || (text.size() == 1 && text[0] == latin)))
        return letter_code(latin);
    return 0;
}
