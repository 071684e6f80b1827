// The converters' tables, and the look-ups in them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/velkbinarysearch.h"

// WinANSI (Windows-1252) is Latin-1 but for the bytes 0x80 to 0x9F.
inline constexpr uint8_t kWinAnsiFirstSpecial = 0x80;

// The code points of those bytes. The five that are undefined stand for themselves.
inline constexpr std::array<char16_t, 32> s_VELKUnicode_WinANSIToUCS4Table = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t WinAnsiToCodePoint(uint8_t byte) {
  const auto& table = s_VELKUnicode_WinANSIToUCS4Table;
  const unsigned index = unsigned{byte} - kWinAnsiFirstSpecial;
  return index < table.size() ? table[index] : char16_t{byte};
}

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

// A code point up to U+00FF is its own byte, the controls U+0080 to U+009F included.
constexpr std::optional<uint8_t> CodePointToWinAnsi(uint32_t codePoint) {
  if (codePoint <= UINT8_MAX) return static_cast<uint8_t>(codePoint);
  const auto& table = s_VELKUnicode_UCS4ToWinANSITable;
  uint32_t index = 0;
  if (!VELKBinarySearch(codePoint, table.data(), table.size(), index)) return std::nullopt;
  return table[index].byte;
}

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
