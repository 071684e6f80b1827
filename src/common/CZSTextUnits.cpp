// Functions over terminated UTF-16.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/CZSText.h"
#include "common/Guard.h"
#include "common/miUtils.h"

namespace {

constexpr ZSUTF16 kLastAscii = 0x7F;

}  // namespace

const ZSUTF16* utf16strstr(const ZSUTF16* haystack, const ZSUTF16* needle) {
  if (*needle == 0) return haystack;
  const ZSUTF16* end = haystack + utf16len(haystack);
  const ZSUTF16* found = std::search(haystack, end, needle, needle + utf16len(needle));
  return found != end ? found : nullptr;
}

uint32_t utf16len(const ZSUTF16* units) {
  uint32_t count = 0;
  while (units[count] != 0) ++count;
  return count;
}

uint32_t utf16bytelen(const ZSUTF16* units) {
  return units != nullptr ? utf16len(units) * uint32_t{kUnitSize} : 0;
}

int utf16tomb(char* destination, ZSUTF16 unit) {
  if (destination == nullptr) return 0;
  *destination = static_cast<char>(unit);
  return 1;
}

uint32_t utf16tombs(char* destination, const ZSUTF16* source, uint32_t size) {
  if (destination == nullptr || source == nullptr) return 0;
  uint32_t count = 0;
  for (; *source != 0; ++source) {
    if (count == size) return count;
    count += utf16tomb(destination + count, *source);
  }
  destination[count] = '\0';
  return count;
}

// Only ASCII is narrowed: the low byte of a letter such as U+0431 would read as a digit.
int unix_wtoi(const ZSUTF16* units) {
  return UnlessOutOfMemory(0, [&] {
    std::string bytes;
    for (; units != nullptr && *units != 0 && *units <= kLastAscii; ++units) {
      bytes += static_cast<char>(*units);
    }
    return miAtoi(bytes.c_str());
  });
}

int unix_wtoi(const wchar_t* characters) {
  const size_t size = std::wcstombs(nullptr, characters, 0);
  if (size == SIZE_MAX) return 0;  // The locale lacks one of the characters.
  return UnlessOutOfMemory(0, [&] {
    std::string bytes(size, '\0');
    std::wcstombs(bytes.data(), characters, size);
    return miAtoi(bytes.c_str());
  });
}
