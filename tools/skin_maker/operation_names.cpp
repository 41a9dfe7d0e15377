// Operation names and picture labels, as the engine's operation table gives them.
#include "tools/skin_maker/operation_names.h"

#include <cctype>

#include "platform/utf.h"

namespace skin_maker {

// Maps operation indexes to names or UTF-8 labels, and words back to indexes, all by position in
// OperationTable; an index outside it gives null or "?".
const char *operation_name(int index)
{
    return index >= 0 && index < operation_count ? OperationTable[index].name : nullptr;
}

std::string operation_picture_label(int index)
{
    if (index < 0 || index >= operation_count)
        return "?";
    const OperationRow &row = OperationTable[index];
    return utf8_from_wide(row.own_label ? row.own_label : row.label);
}

int parse_operation(const std::string &word)
{
    // Nine digits at most, as 999999999 still fits an int and stoi cannot throw; the result may
    // lie beyond operation_count.
    if (!word.empty() && word.size() <= 9 &&
        word.find_first_not_of("0123456789") == std::string::npos)
        return std::stoi(word);
    std::string lower;
    for (char c : word)
        lower += (char)std::tolower((unsigned char)c);
    // Only the word was lowered, so a table name with capitals never matches.
    for (int i = 0; i < operation_count; ++i)
        if (lower == OperationTable[i].name)
            return i;
    return -1;
}

}  // namespace skin_maker
