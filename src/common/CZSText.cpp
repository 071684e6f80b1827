// Making, setting and comparing texts.
#include "common/CZSText.h"

#include "common/Guard.h"
#include "common/mdUtils.h"
#include "common/miUtils.h"

namespace {

ZSText Duplicate(ZSConstText text) {
  return text != nullptr ? ZSExtra_DuplicateText(text) : nullptr;
}

ZSText TextFromCharacter(char character) {
  const char string[] = {character, '\0'};
  return ZSExtra_TextFromDocString(string);
}

template <typename Compare>
int32_t CompareWith(Compare compare, ZSConstText a, ZSConstText b) {
  if (a == nullptr) return b == nullptr ? 0 : -1;
  return b == nullptr ? 1 : compare(a, b);
}

}  // namespace

CZSText::CZSText() : text(ZSExtra_NewText()) {}

CZSText::CZSText(ZSConstText source) : text(Duplicate(source)) {}

CZSText::CZSText(uint32_t value) : text(ZSExtra_TextFromUInt32(value)) {}

CZSText::CZSText(char character) : text(TextFromCharacter(character)) {}

CZSText::CZSText(const CZSText& other) : CZSText(other.get()) {}

CZSText& CZSText::operator=(const CZSText& other) {
  if (this != &other) set(other.get());
  return *this;
}

void CZSText::ensure() {
  if (!text) text.reset(ZSExtra_NewText());
}

void CZSText::erase(bool) {
  text.reset();
  cachedPDText.reset();
}

void CZSText::set(ZSConstText source) {
  text.reset(Duplicate(source));
  cachedPDText.reset();
}

void CZSText::set(StrIDS id) {
  ensure();
  miGetZSText(id, get());
}

void CZSText::set(int32_t value) { text.reset(ZSExtra_TextFromInt32(value)); }

void CZSText::set(const ZSUTF16* units, int32_t lengthOrZeroIfTerminated, ZSUnicodeFormat format) {
  const char* bytes = reinterpret_cast<const char*>(units);
  if (lengthOrZeroIfTerminated != 0) {
    set(bytes, lengthOrZeroIfTerminated, encUnicode, format);
  } else {
    set(bytes, encUnicode, format);
  }
}

const ZSUTF16* CZSText::units() const {
  static constexpr ZSUTF16 kNoUnits = 0;
  return text ? ZSExtra_GetUnicode(get()) : &kNoUnits;
}

void CZSText::setUnits(const ZSUTF16* first, size_t count) {
  set(reinterpret_cast<const char*>(first), static_cast<int32_t>(count * kUnitSize), encUnicode,
      ufUTF16Host);
}

uint32_t CZSText::charLen() const { return utf16len(units()); }

ZSUTF16 CZSText::operator[](uint32_t index) const { return index < charLen() ? units()[index] : 0; }

int32_t CZSText::find(ZSConstText sought) const {
  if (!text || sought == nullptr) return -1;
  const ZSUTF16* first = units();
  const ZSUTF16* found = utf16strstr(first, ZSExtra_GetUnicode(sought));
  return found != nullptr ? static_cast<int32_t>(found - first) : -1;
}

bool CZSText::isEmpty() const { return !text || ZSExtra_IsTextEmpty(get()); }

int32_t CZSText::valueAsZSInt32() const { return unix_wtoi(units()); }

int32_t CZSText::compare(ZSConstText other) const {
  return CompareWith(ZSExtra_CompareTexts, get(), other);
}

int32_t CZSText::compareCaseSensitive(ZSConstText other) const {
  return CompareWith(ZSExtra_CompareTextsCaseSensitive, get(), other);
}
