/*
 * Measures and compares texts of plain bytes or, behind a mark, of big-endian two-byte units.
 * Functions without UCS in their names look for the mark, and a pair is compared by units when
 * both have it. The UCS functions do not check: they read units from the given address up to a
 * zero unit.
 */
#include <strings.h>

#include <cstring>

#include "common/AsciiCase.h"
#include "common/miUtils.h"

namespace {

bool BothMarked(const char* a, const char* b) { return IsMarkedString(a) && IsMarkedString(b); }

int FoldedUnitAt(const char* bytes) { return FoldedCase(BigEndianUnitAt(bytes)); }

int Order(int a, int b) { return (a > b) - (a < b); }

template <typename Reader>
int CompareUnits(const char* a, const char* b, size_t size, Reader unitAt) {
  for (; size >= kUnitSize; size -= kUnitSize, a += kUnitSize, b += kUnitSize) {
    const int unit = unitAt(a);
    const int order = Order(unit, unitAt(b));
    // An equal zero unit ends both texts, which lets callers pass SIZE_MAX for no limit.
    if (order != 0 || unit == 0) return order;
  }
  // An odd size ends with the high byte of a unit.
  return size == 0 ? 0 : Order(static_cast<uint8_t>(*a), static_cast<uint8_t>(*b));
}

}  // namespace

size_t miStrlen(const char* text) {
  return IsMarkedString(text) ? miUCSStrlen(text) : std::strlen(text);
}

size_t miUCSStrlen(const char* text) {
  // Counts bytes, a leading mark included: the mark and one letter give 4.
  size_t length = 0;
  while (BigEndianUnitAt(text + length) != 0) length += kUnitSize;
  return length;
}

int miStrcmp(const char* a, const char* b) {
  return BothMarked(a, b) ? miUCSStrncmp(a, b, SIZE_MAX) : std::strcmp(a, b);
}

int miStricmp(const char* a, const char* b) {
  return BothMarked(a, b) ? miUCSStrnicmp(a, b, SIZE_MAX) : CompareIgnoringCase(a, b);
}

int miStrncmp(const char* a, const char* b, size_t size) {
  // A size too small for the mark skips the test for it.
  const bool marked = size >= kMarkSize && BothMarked(a, b);
  return marked ? miUCSStrncmp(a, b, size) : strncasecmp(a, b, size);
}

int miUCSStrncmp(const char* a, const char* b, size_t size) {
  return CompareUnits(a, b, size, BigEndianUnitAt);
}

int miUCSStrnicmp(const char* a, const char* b, size_t size) {
  return CompareUnits(a, b, size, FoldedUnitAt);
}

ZSBool miStrEq(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return miStrcmp(a, b) == 0;
}

ZSBool miStrEmpty(const char* text) {
  // This comes before the test for null, so IsMarkedString has to accept null. A mark with nothing
  // behind it counts as empty.
  if (IsMarkedString(text)) return BigEndianUnitAt(text + kMarkSize) == 0;
  return text == nullptr || text[0] == '\0';
}
