// Changing texts.
#include <algorithm>
#include <span>

#include "common/CZSText.h"
#include "common/Guard.h"
#include "common/miUtils.h"

namespace {

constexpr uint32_t kDecimal = 10;

bool HasZero(uint32_t system) { return system != kEthiopicZero && system != kTamilZero; }

ZSUTF16 MapDigit(ZSUTF16 unit, uint32_t from, uint32_t to) {
  const uint32_t digit = unit - from;
  if (digit >= kDecimal || (digit == 0 && !HasZero(from))) return unit;
  return digit == 0 && !HasZero(to) ? ZSUTF16{u'0'} : static_cast<ZSUTF16>(to + digit);
}

bool IsLineEnd(ZSUTF16 unit) { return unit == u'\r' || unit == u'\n'; }

// Answers how many units remain. They are not terminated.
size_t NormalizeLineEnds(ZSUTF16* units) {
  const ZSUTF16* source = units;
  size_t count = 0;
  while (const ZSUTF16 unit = *source++) {
    units[count++] = IsLineEnd(unit) ? ZSUTF16{u'\n'} : unit;
    if (IsLineEnd(unit) && IsLineEnd(*source) && *source != unit) ++source;
  }
  return count;
}

}  // namespace

bool IsValidZeroDigit(uint32_t codePoint) {
  return codePoint != 0 && std::ranges::find(ucZeroDigits, codePoint) != std::end(ucZeroDigits);
}

CZSText& CZSText::operator+=(ZSConstText tail) {
  if (tail == nullptr || ZSExtra_IsTextEmpty(tail)) return *this;
  if (text) {
    ZSExtra_AppendText(get(), tail);
  } else {
    text.reset(ZSExtra_DuplicateText(tail));
  }
  return *this;
}

CZSText CZSText::operator+(ZSConstText tail) const {
  ZSErrorCode error = kErrNone;
  {
    CZSText sum(*this);
    error = Guarded([&] { sum += tail; });
    if (error == kErrNone) return CZSText(std::move(sum.text));
  }
  RaiseError(error);
}

void CZSText::appendAndDestroy(ZSText tail) {
  WhileOwning<HostText>(tail, [&] { *this += tail; });
}

void CZSText::appendInt32(int32_t value) { appendAndDestroy(ZSExtra_TextFromInt32(value)); }

void CZSText::appendUns32(uint32_t value, int16_t radix) {
  char digits[sizeof("-2147483648")];
  appendAndDestroy(radix == kDecimal
                       ? ZSExtra_TextFromUInt32(value)
                       : ZSExtra_TextFromDocString(miItoa(static_cast<int32_t>(value), digits)));
}

void CZSText::makeEmpty() {
  if (text) ZSExtra_MakeTextEmpty(get());
}

void CZSText::replace(const CZSText& from, const CZSText& to) {
  if (text) ZSExtra_ReplaceText(get(), from.get(), to.get());
}

void CZSText::replace(const char* fromAscii, const CZSText& to) {
  if (text) ZSExtra_ReplaceAscii(get(), fromAscii, to.get());
}

ZSUTF16* CZSText::copyUnits() const {
  return reinterpret_cast<ZSUTF16*>(getStringCopy(nullptr, encUnicode, ufUTF16Host));
}

void CZSText::replaceDigits(uint32_t from, uint32_t to) {
  if (from == to || !IsValidZeroDigit(from) || !IsValidZeroDigit(to)) return;
  ZSUTF16* copy = copyUnits();
  if (copy == nullptr) return;
  WhileOwning<HostBlock<ZSUTF16>>(copy, [&] {
    const uint32_t count = utf16len(copy);
    for (ZSUTF16& unit : std::span(copy, count)) unit = MapDigit(unit, from, to);
    setUnits(copy, count);
  });
}

void CZSText::stripSpaces(bool everywhere) {
  if (isEmpty()) return erase();
  ZSUTF16* copy = copyUnits();
  if (copy == nullptr) return;
  WhileOwning<HostBlock<ZSUTF16>>(copy, [&] {
    if (everywhere ? miUCSStripAll(copy) : miUCSStrip(copy)) {
      setUnits(copy, utf16len(copy));
    } else {
      erase();
    }
  });
}

void CZSText::normalizeEndOfLineFast() {
  ZSUTF16* copy = copyUnits();
  if (copy == nullptr) return;
  WhileOwning<HostBlock<ZSUTF16>>(copy, [&] {
    const size_t size = NormalizeLineEnds(copy) * kUnitSize;
    ZSExtra_SetTextSizedUnicode(get(), copy, ufUTF16Host, static_cast<int32_t>(size));
  });
}
