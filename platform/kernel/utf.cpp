// UTF-16 <-> UTF-8 conversion for the layer's boundary with the system.
#include "platform/utf.h"

namespace {

// Takes the place of a broken sequence or a lone surrogate, so that a lenient conversion goes on
// to the end of the text.
const char32_t replacement = 0xFFFD;

// c must be no surrogate and at most 0x10FFFF; nothing is checked here, since decode_utf8 and
// append_utf8_from_wide have already replaced such values. U+20AC gives E2 82 AC.
void append_utf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void append_utf16(std::u16string &out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // Taking off 0x10000 leaves 20 bits, ten for each half: U+1F600 becomes 0xF600, which
        // gives the pair D83D DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// Decodes one code point at text[i]; advances i. ok is cleared for a broken sequence.
char32_t decode_utf8(std::string_view text, size_t &i, bool &ok)
{
    // The caller must have checked that i is inside text. The lead byte is consumed whatever it
    // is, so the callers' loops move on even over broken input.
    unsigned char lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t c;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        // minimum is the least value that needs this length: C0 80 decodes to 0, below 0x80, and
        // is refused.
        extra = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
        ok = false;
        return replacement;
    }
    for (int k = 0; k < extra; k++) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ok = false;
            // The byte that does not fit stays unread and becomes the next lead: E2 41 gives
            // U+FFFD, then 'A'.
            return replacement;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // overlong forms, surrogates and values past Unicode are not characters
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ok = false;
        return replacement;
    }
    return c;
}

}  // namespace

std::string utf8_from_wide(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    append_utf8_from_wide(out, text);
    return out;
}

void append_utf8_from_wide(std::string &out, std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); i++) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Undoes the split of append_utf16: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            i++;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = replacement;  // a lone surrogate
        }
        append_utf8(out, c);
    }
}

std::string utf8_from_wide(const char16_t *text)
{
    // A view cannot be built from a null pointer, so null is turned into an empty string first.
    return text ? utf8_from_wide(std::u16string_view(text)) : std::string();
}

std::u16string wide_from_utf8(std::string_view text)
{
    std::u16string out;
    // Enough for the whole result: no sequence gives more UTF-16 units than it has bytes.
    out.reserve(text.size());
    size_t i = 0;
    bool ok = true;
    while (i < text.size())
        append_utf16(out, decode_utf8(text, i, ok));
    return out;
}

bool wide_from_utf8_exact(std::string_view text, std::u16string *out)
{
    // Built aside, so *out keeps its old value when the text turns out to be broken.
    std::u16string result;
    size_t i = 0;
    bool ok = true;
    while (i < text.size() && ok)
        append_utf16(result, decode_utf8(text, i, ok));
    if (!ok)
        return false;
    *out = std::move(result);
    return true;
}
