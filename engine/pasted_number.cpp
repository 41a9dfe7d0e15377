// Reading a pasted number. Only the number at the start of the text counts
// (what follows it is ignored, as typing would never reach it); a text with
// no number at its start, or with one longer than the entry line, is
// refused, so that the number on the display is never lost to a paste.
#include "engine/pasted_number.h"

#include "engine/engine.h"

namespace {

const size_t gathered_cells = entry_typing_limit + 2;  // one more than fits tells "too long"

struct Gathered {
    WCHAR text[gathered_cells];
    size_t length;
    int overflow;
};

void put(Gathered &g, WCHAR c)
{
    if (g.length + 1 < gathered_cells)
        g.text[g.length++] = c;
    else
        g.overflow = 1;
    g.text[g.length] = 0;
}

// Spaces that people and programs put between digit groups or around a number.
int is_space(WCHAR c)
{
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u2007' || c == u'\u2009' ||
           c == u'\u202F';
}

int is_digit(WCHAR c) { return c >= u'0' && c <= u'9'; }

int is_hex_digit(WCHAR c)
{
    return is_digit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

int is_binary_digit(WCHAR c) { return c == u'0' || c == u'1'; }

int hex_value(WCHAR c)
{
    if (is_digit(c))
        return c - u'0';
    return (c | 0x20) - u'a' + 10;
}

// The characters a number of the representation is written with.
int belongs(WCHAR c, Representation representation)
{
    switch (representation) {
    case Hex: return is_hex_digit(c) || c == u'-' || c == u'+';
    case Binary: return is_binary_digit(c);
    default:
        return is_digit(c) || c == u'-' || c == u'+' || c == u'.' || c == u',' || c == u'e' ||
               c == u'E';
    }
}

// The digits of one representation, for a space between two of them.
int group_digit(WCHAR c, Representation representation)
{
    return representation == Hex      ? is_hex_digit(c)
           : representation == Binary ? is_binary_digit(c)
                                      : is_digit(c);
}

// The run of number characters at the start, with the spaces between digit
// groups dropped and U+2212 read as the minus sign.
void gather(const WCHAR *text, size_t length, size_t at, Representation representation, Gathered &g)
{
    for (; at < length; ++at) {
        WCHAR c = text[at] == u'\u2212' ? u'-' : text[at];
        if (is_space(c) && g.length > 0 && group_digit(g.text[g.length - 1], representation) &&
            at + 1 < length && group_digit(text[at + 1], representation))
            continue;
        if (!belongs(c, representation))
            return;
        put(g, c);
    }
}

// A comma is the decimal point of a text without one ("1,5"), a thousands
// separator before a point ("1,234.5") and when there are several ("1,000,000").
void read_commas(Gathered &g)
{
    size_t commas = 0, points = 0;
    for (size_t i = 0; i < g.length; ++i) {
        commas += g.text[i] == u',';
        points += g.text[i] == u'.';
    }
    size_t kept = 0;
    for (size_t i = 0; i < g.length; ++i) {
        if (g.text[i] == u',' && (points > 0 || commas > 1))
            continue;
        g.text[kept++] = g.text[i] == u',' ? u'.' : g.text[i];
    }
    g.length = kept;
    g.text[kept] = 0;
}

int starts_a_number(const Gathered &g, Representation representation)
{
    size_t i = g.length > 0 && (g.text[0] == u'-' || g.text[0] == u'+') ? 1 : 0;
    if (representation == Hex || representation == Binary)
        return i < g.length && group_digit(g.text[i], representation);
    if (i < g.length && g.text[i] == u'.')
        ++i;
    return i < g.length && is_digit(g.text[i]);
}

// "0x1F" outside Hex: its value, written as the representation writes it.
PasteReading read_hex_prefixed(const WCHAR *text, size_t length, size_t at,
                               Representation representation, EntryLine out)
{
    unsigned long long value = 0;
    size_t digits = 0;
    for (; at < length && is_hex_digit(text[at]); ++at, ++digits) {
        if (digits == 13)  // beyond 2^52 a double no longer holds every integer
            return PastedTooLong;
        value = value * 16 + (unsigned long long)hex_value(text[at]);
    }
    if (digits == 0)
        return PastedNoNumber;
    if (representation != Binary) {
        wide_format(out, entry_line_cells, u"%llu", value);
        return PastedNumber;
    }
    WCHAR bits[64];
    size_t n = 0;
    do {
        bits[n++] = (WCHAR)(u'0' + (value & 1));
        value >>= 1;
    } while (value);
    if (n > (size_t)entry_typing_limit)
        return PastedTooLong;
    for (size_t i = 0; i < n; ++i)
        out[i] = bits[n - 1 - i];
    out[n] = 0;
    return PastedNumber;
}

}  // namespace

PasteReading read_pasted_number(const WCHAR *text, size_t length, Representation representation,
                                EntryLine out)
{
    size_t at = 0;
    while (at < length && is_space(text[at]))
        ++at;
    if (at + 2 < length && text[at] == u'0' && (text[at + 1] | 0x20) == u'x' &&
        is_hex_digit(text[at + 2])) {
        if (representation != Hex)
            return read_hex_prefixed(text, length, at + 2, representation, out);
        at += 2;  // the Hex line is its digits alone
    }
    Gathered g = {{0}, 0, 0};
    gather(text, length, at, representation, g);
    if (representation == Decimal || representation == DecimalExp)
        read_commas(g);
    if (!starts_a_number(g, representation))
        return PastedNoNumber;
    if (g.overflow || g.length > (size_t)entry_typing_limit)
        return PastedTooLong;
    wide_copy(out, entry_line_cells, g.text);
    return PastedNumber;
}

const WCHAR *paste_refusal_text(PasteReading reading)
{
    switch (reading) {
    case PastedNoNumber:
        return translated_text(
            u"\u0412\u0441\u0442\u0430\u0432\u043A\u0430: \u043D\u0435 "
            u"\u0447\u0438\u0441\u043B\u043E");  // "Вставка: не число"
    case PastedTooLong:
        return translated_text(
            u"\u0412\u0441\u0442\u0430\u0432\u043A\u0430: \u0447\u0438\u0441\u043B\u043E "
            u"\u0434\u043B\u0438\u043D\u043D\u0435\u0435 \u0441\u0442\u0440\u043E\u043A\u0438");
        // "Вставка: число длиннее строки"
    default: return u"";
    }
}
