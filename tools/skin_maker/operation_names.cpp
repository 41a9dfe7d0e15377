// Operation names and picture labels, as the engine's operation table gives them.
#include "tools/skin_maker/operation_names.h"

#include <cctype>

namespace skin_maker {

namespace {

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

const char *operation_name(int index)
{
    return index >= 0 && index < operation_count ? OperationTable[index].name : nullptr;
}

std::string operation_picture_label(int index)
{
    if (index < 0 || index >= operation_count)
        return "?";
    const OperationRow &row = OperationTable[index];
    return utf8(row.own_label ? row.own_label : row.label);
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
        if (lower == OperationTable[i].name)
            return i;
    return -1;
}

}  // namespace skin_maker
