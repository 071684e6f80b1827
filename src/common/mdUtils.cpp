#include "common/mdUtils.h"

#include <glib.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "common/Guard.h"
#include "common/HostOwners.h"
#include "common/miUtils.h"
#include "zolvane/userinterface.h"

namespace {

// Text that cannot be converted is copied as it stands. It is bytes either way: FE FF is no mark.
char* ConvertedCopy(const char* text, decltype(g_locale_to_utf8) convert) {
  if (text == nullptr) return nullptr;
  gsize written = 0;
  const std::unique_ptr<char, ReleasedBy<g_free>> converted(
      convert(text, -1, nullptr, &written, nullptr));
  return static_cast<char*>(converted != nullptr ? miCopyMem(converted.get(), written + 1)
                                                 : miCopyMem(text, std::strlen(text) + 1));
}

signed char Folded(char byte) {
  return static_cast<signed char>(std::tolower(static_cast<unsigned char>(byte)));
}

}  // namespace

double mdAtof(const char* text) {
  const char separator = ZolvViewUserInterface_GetDecimalSeparator();
  const char* point = std::strchr(text, '.');
  // A host without that table names no separator.
  if (point == nullptr || separator == '.' || separator == '\0') return std::atof(text);
  return UnlessOutOfMemory(0.0, [&] {
    std::string local = text;
    local[point - text] = separator;
    return std::atof(local.c_str());
  });
}

char* unix_locale_from_utf8(const char* text) { return ConvertedCopy(text, g_locale_from_utf8); }

char* unix_locale_to_utf8(const char* text) { return ConvertedCopy(text, g_locale_to_utf8); }

ZSBool mdIsCommandLineSafe(const char* text) {
  // In valid UTF-8, an ASCII byte is never part of another character.
  return g_utf8_validate(text, -1, nullptr) && std::strpbrk(text, ";`$><|'{}*?&\n\r") == nullptr;
}

int mdStricmp(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (Folded(*a) != Folded(*b)) return Folded(*a) > Folded(*b) ? 1 : -1;
  }
  return (*a != '\0') - (*b != '\0');
}

void mdSwab(const void* source, void* destination, int32_t size) {
  const auto* from = static_cast<const char*>(source);
  auto* to = static_cast<char*>(destination);
  for (int32_t i = 0; i + 1 < size; i += 2) {
    const char first = from[i];  // The two may be the same buffer.
    to[i] = from[i + 1];
    to[i + 1] = first;
  }
}

ZSBool mdGetSystemHighlightColor(PDColorValue* color, ZSBool selected) {
  const ZSFixed level = selected ? kZSFixedOne : 0;
  *color = {PDColorSpace::RGB, {level, level, level, 0}};
  return true;
}

void mdOutputDebugString(const char* text) { std::fputs(text, stderr); }
