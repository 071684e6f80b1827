// Comparing and searching. UTF-8 bytes sort as their code points do; UTF-16 units do not, in either
// byte order, so they are never compared as they are stored.
#include <algorithm>
#include <string_view>

#include "foundation/velkstring.h"
#include "foundation/velkstringportions.h"

namespace {

int32_t Difference(int64_t left, int64_t right) {
  return static_cast<int32_t>(std::clamp<int64_t>(left - right, INT32_MIN, INT32_MAX));
}

template <typename Right>
int32_t CompareCodePoints(const VELKString::const_iterator& left,
                          const VELKString::const_iterator& leftEnd, const Right& right,
                          const Right& rightEnd) {
  const auto [leftRest, rightRest] = std::mismatch(left, leftEnd, right, rightEnd);
  if (leftRest == leftEnd) return rightRest == rightEnd ? 0 : -1;
  return rightRest == rightEnd ? 1 : Difference(*leftRest, *rightRest);
}

// Takes a code point from terminated UTF-16. A surrogate on its own stands for itself.
wchar_t TakeCodePoint(const unsigned short*& text) {
  const wchar_t unit = *text++;
  return IsHighSurrogate(unit) && IsLowSurrogate(*text) ? JoinSurrogates(unit, *text++) : unit;
}

}  // namespace

int32_t VELKString::compare(const VELKString& other) const {
  if (size() == 0 || other.size() == 0) return Difference(size(), other.size());
  const bool isUTF8 = GetEncoding() == Encoding::UTF8;
  if (GetEncoding() != other.GetEncoding()) {
    return isUTF8 ? CompareWithUTF16(other) : Difference(0, other.CompareWithUTF16(*this));
  }
  if (!isUTF8) return CompareCodePoints(begin(), end(), other.begin(), other.end());
  return storage.CompareData(begin().position, other.begin().position, other.end().position);
}

int32_t VELKString::CompareWithUTF16(const VELKString& other) const {
  VELKMemStorage::const_iterator rest = begin().position;
  VELKStringPortions portion(other.begin().position, other.end().position, Encoding::UTF8);
  while (portion.Next() && !portion.IsLast()) {
    const int32_t order = storage.ComparePartOfData(rest, portion.Bytes(), portion.Size());
    if (order != 0) return order;
    rest.Increment(portion.Size());
  }
  return storage.CompareData(rest, portion.Bytes(), portion.Size());
}

int32_t VELKString::compare(uint32_t pos, uint32_t count, const VELKString& other,
                            uint32_t otherPos, uint32_t otherCount) const {
  const const_iterator left = At(pos);
  const const_iterator right = other.At(otherPos);
  return CompareCodePoints(left, After(left, count), right, other.After(right, otherCount));
}

int32_t VELKString::compare(const wchar_t* text) const {
  return CompareCodePoints(begin(), end(), text, text + StrLenUCS4(text));
}

int32_t VELKString::compare(const unsigned short* text) const {
  if (size() == 0 || *text == 0) return Difference(size(), StrLenW(text));
  for (const wchar_t codePoint : *this) {
    if (*text == 0) return 1;
    if (const int32_t order = Difference(codePoint, TakeCodePoint(text)); order != 0) return order;
  }
  return *text == 0 ? 0 : -1;
}

// It is the string that is converted, so malformed text equals nothing in either encoding.
int32_t VELKString::compare(const char* text) const {
  std::string_view rest = text;
  const auto bytes = static_cast<uint32_t>(rest.size());
  if (size() == 0 || bytes == 0) return Difference(size(), bytes);
  if (GetEncoding() == Encoding::UTF8) return storage.CompareData(begin().position, text, bytes);

  for (VELKStringPortions portion(begin().position, end().position, Encoding::UTF8);
       portion.Next();) {
    const std::string_view own(reinterpret_cast<const char*>(portion.Bytes()), portion.Size());
    if (const int order = own.compare(rest.substr(0, own.size())); order != 0) return order;
    rest.remove_prefix(own.size());
  }
  return rest.empty() ? 0 : -1;
}

uint32_t VELKString::find(unsigned short character, uint32_t pos) const {
  const const_iterator found = findex(character, pos);
  return found == end() ? npos : found.index;
}

uint32_t VELKString::find(const VELKString& other, uint32_t pos) const {
  if (pos > size()) return npos;
  if (other.size() == 0) return pos;
  const const_iterator found = std::search(At(pos), end(), other.begin(), other.end());
  return found == end() ? npos : found.index;
}

VELKString::const_iterator VELKString::findex(wchar_t character, const const_iterator& from) const {
  return std::find(from, end(), character);
}

VELKString::const_iterator VELKString::findex(wchar_t character, uint32_t pos) const {
  return findex(character, At(pos));
}
