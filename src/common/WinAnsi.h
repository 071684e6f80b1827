// WinANSI (Windows-1252), which is Latin-1 but for the bytes 0x80 to 0x9F.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

inline constexpr uint8_t kWinAnsiFirstSpecial = 0x80;

// The code points of the bytes 0x80 to 0x9F. The five undefined bytes stand for themselves.
inline constexpr std::array<char16_t, 32> kWinAnsiSpecials = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t WinAnsiToCodePoint(uint8_t byte) {
  const unsigned index = unsigned{byte} - kWinAnsiFirstSpecial;
  return index < kWinAnsiSpecials.size() ? kWinAnsiSpecials[index] : char16_t{byte};
}

// A code point up to U+00FF is its own byte, the controls U+0080 to U+009F included.
constexpr std::optional<uint8_t> CodePointToWinAnsi(uint32_t codePoint) {
  if (codePoint <= UINT8_MAX) return static_cast<uint8_t>(codePoint);
  for (unsigned index = 0; index < kWinAnsiSpecials.size(); ++index) {
    if (kWinAnsiSpecials[index] == codePoint) {
      return static_cast<uint8_t>(kWinAnsiFirstSpecial + index);
    }
  }
  return std::nullopt;
}
