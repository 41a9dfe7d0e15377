// UTF-16 <-> UTF-8 at the boundary with the operating system (paths, clipboard,
// titles). Broken sequences become U+FFFD, so nothing read from outside can
// make a conversion fail or run past its input.
#pragma once

#include <string>
#include <string_view>

std::string utf8_from_wide(std::u16string_view text);
std::string utf8_from_wide(const char16_t *text);  // null gives ""
// The same at the end of out: no heap call once out has the room.
void append_utf8_from_wide(std::string &out, std::u16string_view text);
std::u16string wide_from_utf8(std::string_view text);
// False (and *out untouched) when text is not well-formed UTF-8: such a name
// could not be given back to the system under the same bytes.
bool wide_from_utf8_exact(std::string_view text, std::u16string *out);
