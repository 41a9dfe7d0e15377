// UTF-8 and the system's UTF-16, for the files that call the system: the
// layer's and the host's strings are UTF-8, the system's wide calls take UTF-16.
#pragma once

#include <string>

std::wstring win32_wide(const std::string &utf8);
std::string win32_utf8(const wchar_t *wide);
