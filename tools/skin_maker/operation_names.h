// The names by which key-map text files name the calculator's operations.
#pragma once

#include <string>

#include "engine/key_map.h"
#include "engine/operations.h"

namespace skin_maker {

// The word of an operation index, lower case; nullptr beyond the table.
const char *operation_name(int index);
// The label a keypad picture shows for an operation (UTF-8): the built-in
// keypad's label, or a short one of our own for those the built-in keypad lacks.
std::string operation_picture_label(int index);
// The index a word names: an operation name (any case) or a decimal index.
// -1 for an unknown name; a number above operation_count - 1 is given back as it is.
int parse_operation(const std::string &word);

}  // namespace skin_maker
