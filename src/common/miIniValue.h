// The text of a setting. The format letters are listed in miIni.h.
#pragma once

#include <array>
#include <cstdarg>

// Always a byte string: a marked string is kept as its mark and four hexadecimal digits a unit.
using IniValue = std::array<char, 256>;

IniValue FormatIniValue(const char* format, va_list arguments);
void ScanIniValue(const IniValue& value, const char* format, va_list destinations);
