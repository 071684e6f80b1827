// Comparisons in which ASCII letters have the case of ASCII, whatever the locale: a Turkish one
// would lower "I" to a dotless letter, or leave it alone.
#pragma once

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

// Only ASCII letters have case here.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, g_ascii_tolower, g_ascii_tolower);
}

inline bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Lowers an ASCII character as ASCII, and any other below 0x100 as the locale does.
inline int FoldedCase(int character) {
  constexpr int kLastAscii = 0x7F;
  if (character < 0 || character > UINT8_MAX) return character;
  if (character <= kLastAscii) return g_ascii_tolower(static_cast<char>(character));
  return std::tolower(character);
}

// `strcasecmp` with that folding: the difference of the first bytes that differ once folded.
inline int CompareIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int difference =
        FoldedCase(static_cast<unsigned char>(*a)) - FoldedCase(static_cast<unsigned char>(*b));
    if (difference != 0 || *a == '\0') return difference;
  }
}
