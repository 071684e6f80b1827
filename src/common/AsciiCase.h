// Comparisons in which only ASCII letters have case, whatever the locale.
#pragma once

#include <glib.h>

#include <algorithm>
#include <string_view>

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, g_ascii_tolower, g_ascii_tolower);
}

inline bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}
