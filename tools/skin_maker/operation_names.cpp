// Operation names and picture labels, one row per index of the operation table.
#include "tools/skin_maker/operation_names.h"

#include <cctype>
#include <climits>

namespace skin_maker {

// clang-format off
// index: name                                              picture label where the built-in has none
const char *const operation_names[operation_count] = {
    "add", "subtract", "multiply", "divide", "percent", "reciprocal",           //  0 -  5
    "power", "root", "square", "cube", "sqrt", "cbrt",                          //  6 - 11
    "sign", "int", "fix-exp", "rad", "grad", "deg",                             // 12 - 17
    "clear", "clear-entry", "mem-add", "mem-sub", "mem-mul", "mem-div",         // 18 - 23
    "mem-store", "mem-clear", "mem-recall", "pow2", "pow10", "exp",             // 24 - 29
    "log2", "lg", "ln", "sin", "cos", "tg",                                     // 30 - 35
    "ctg", "asin", "acos", "atg", "actg", "sinh",                               // 36 - 41
    "cosh", "tgh", "ctgh", "abs", "factorial", "pi",                            // 42 - 47
    "e", "or", "and", "xor", "mod", "not",                                      // 48 - 53
    "shl", "shr", "dec", "hex", "bin", "currency1",                             // 54 - 59
    "currency2", "currency3", "currency4", "currency5", "currency6",            // 60 - 64
    "currency-choose", "constant1", "constant2", "constant3", "constant4",      // 65 - 69
    "constant5", "constant6", "constant-choose", "constant-files",              // 70 - 73
    "constant-files-choose",                                                    // 74
};
// clang-format on
static_assert(sizeof operation_names / sizeof *operation_names == operation_count);

namespace {

struct OwnLabel {
    int index;
    const char *label;
};

// Labels for the operations the built-in keypad does not carry.
const OwnLabel own_labels[] = {
    {13, "int"}, {49, "|"},   {50, "&"},   {51, "xor"}, {52, "mod"}, {53, "not"}, {54, "<<"},
    {55, ">>"},  {56, "dec"}, {57, "hex"}, {58, "bin"}, {59, "$1"},  {60, "$2"},  {61, "$3"},
    {62, "$4"},  {63, "$5"},  {64, "$6"},  {65, "$?"},  {66, "k1"},  {67, "k2"},  {68, "k3"},
    {69, "k4"},  {70, "k5"},  {71, "k6"},  {72, "k?"},  {73, "kF"},  {74, "kF?"},
};

std::string utf8(const WCHAR *text)
{
    std::string out;
    for (const WCHAR *p = text; *p; ++p) {
        char32_t c = *p;
        if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (*++p - 0xDC00);
        if (c < 0x80) {
            out += (char)c;
        } else if (c < 0x800) {
            out += (char)(0xC0 | c >> 6);
            out += (char)(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += (char)(0xE0 | c >> 12);
            out += (char)(0x80 | (c >> 6 & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        } else {
            out += (char)(0xF0 | c >> 18);
            out += (char)(0x80 | (c >> 12 & 0x3F));
            out += (char)(0x80 | (c >> 6 & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

std::string operation_picture_label(int index)
{
    for (const OwnLabel &l : own_labels)
        if (l.index == index)
            return l.label;
    return index >= 0 && index < operation_count ? utf8(operation_labels[index]) : "?";
}

int parse_operation(const std::string &word)
{
    if (!word.empty() && word.size() <= 9 &&
        word.find_first_not_of("0123456789") == std::string::npos)
        return std::stoi(word);
    std::string lower;
    for (char c : word)
        lower += (char)std::tolower((unsigned char)c);
    for (int i = 0; i < operation_count; ++i)
        if (lower == operation_names[i])
            return i;
    return -1;
}

}  // namespace skin_maker
