// The converters' tables, worked out at compile time.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "common/WinAnsi.h"

inline constexpr const auto& s_VELKUnicode_WinANSIToUCS4Table = kWinAnsiSpecials;

struct VELKUnicodeWinANSIMapping {
  uint32_t codePoint;
  uint8_t byte;
};

// The characters of WinANSI above U+00FF, by ascending code point.
inline constexpr auto s_VELKUnicode_UCS4ToWinANSITable = [] {
  std::array<VELKUnicodeWinANSIMapping, 27> table{};
  size_t count = 0;
  uint8_t byte = kWinAnsiFirstSpecial;
  for (const char16_t codePoint : s_VELKUnicode_WinANSIToUCS4Table) {
    if (codePoint > UINT8_MAX) table.at(count++) = {codePoint, byte};
    ++byte;
  }
  std::ranges::sort(table, {}, &VELKUnicodeWinANSIMapping::codePoint);
  return table;
}();

// One bit for each byte: all but the visible characters of ASCII, and those of them that are unsafe
// in a URL (RFC 1738, section 2.2).
inline constexpr auto s_VELKUnicode_ASCIINeedsPercentEncoding = [] {
  constexpr std::string_view kUnsafe = "\"#%<>[\\]^`{|}~";
  std::array<uint8_t, 32> bitmap{};
  for (unsigned byte = 0; byte <= UINT8_MAX; ++byte) {
    if (byte <= ' ' || byte > '~' || kUnsafe.find(static_cast<char>(byte)) != kUnsafe.npos) {
      bitmap[byte / 8] |= static_cast<uint8_t>(1 << byte % 8);
    }
  }
  return bitmap;
}();

constexpr bool NeedsPercentEncoding(unsigned char byte) {
  return (s_VELKUnicode_ASCIINeedsPercentEncoding[byte / 8] >> byte % 8 & 1) != 0;
}
