// The units of a Unicode record: their byte order, and the language escape at their start.
#include <glib.h>

#include "common/miEStrBuffer.h"

using namespace estr;

namespace {

constexpr std::string_view kEscape("\0\x1B", kUnitSize);

bool SkipEscape(std::string_view& units) {
  if (!units.starts_with(kEscape)) return false;
  units.remove_prefix(kEscape.size());
  return true;
}

// Takes a code of two letters off the front; 0 when there is none.
uint16_t TakeCode(std::string_view& units) {
  if (units.size() < kUnitSize || !g_ascii_isalpha(units[0]) || !g_ascii_isalpha(units[1])) {
    return 0;
  }
  const uint16_t code = BigEndianUnitAt(units.data());
  units.remove_prefix(kUnitSize);
  return code;
}

}  // namespace

EStr EStrCollapseCountryAndLanguageEscapes(EStr str) {
  std::string_view rest = Units(str);
  if (!IsUnicode(str) || !SkipEscape(rest)) return str;
  str->language = TakeCode(rest);
  str->country = TakeCode(rest);
  SkipEscape(rest);
  Splice(str, kMarkSize, Units(str).size() - rest.size(), {});
  return str;
}

void EStrFlipBytes(EStr str) {
  if (!IsUnicode(str)) return;
  for (int32_t low = 1; low < str->length; low += 2) {
    std::swap(str->bytes[low - 1], str->bytes[low]);
  }
  str->hash = 0;
}

uint16_t ReadOneUniChar(const char* bytes, int32_t remaining) {
  return remaining >= static_cast<int32_t>(kUnitSize) ? BigEndianUnitAt(bytes) : 0;
}
