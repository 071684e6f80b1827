// The one loop behind the free string compares, and the wrappers that present its two sides.
#pragma once

#include <cstdint>

#include "foundation/dynamicarray.h"
#include "foundation/velkstring.h"

template <typename Character>
class ASCIIZArrayCompareWrapperClass {
 public:
  explicit ASCIIZArrayCompareWrapperClass(const Character* text) : text(text) {}

  bool AtEnd() const { return *text == 0; }
  Character Take() { return *text++; }

 private:
  const Character* text;
};

class VELKStrWrapperClass {
 public:
  VELKStrWrapperClass(const VELKString::const_iterator& first,
                      const VELKString::const_iterator& last)
      : position(first), remaining(last.GetIndex() - first.GetIndex()) {}

  bool AtEnd() const { return remaining == 0; }
  wchar_t Take() {
    --remaining;
    return *position++;
  }

 private:
  VELKString::const_iterator position;
  uint32_t remaining;
};

template <typename Character>
class DynArrayCompareWrapperClass {
 public:
  DynArrayCompareWrapperClass(const DynamicArray<Character>& array, uint32_t start, uint32_t count)
      : array(array), index(start), end(start + count) {}

  bool AtEnd() const { return index == end; }
  Character Take() { return array[index++]; }

 private:
  const DynamicArray<Character>& array;
  uint32_t index;
  uint32_t end;
};

// Presents the letters of ASCII in upper case.
template <typename Wrapper>
class ToUpperWrapperClass : public Wrapper {
 public:
  using Wrapper::Wrapper;

  auto Take() {
    const auto character = Wrapper::Take();
    const bool isLower = character >= 'a' && character <= 'z';
    return static_cast<decltype(character)>(isLower ? character - 'a' + 'A' : character);
  }
};

using ASCIIZVELKByteToUpperWrapperClass =
    ToUpperWrapperClass<ASCIIZArrayCompareWrapperClass<unsigned char>>;
using VELKStrToUpperWrapperClass = ToUpperWrapperClass<VELKStrWrapperClass>;
using VELKWideCharDynArrayToUpperWrapperClass =
    ToUpperWrapperClass<DynArrayCompareWrapperClass<unsigned short>>;

// A limiter says whether one more character may be compared, and counts it.
struct NOPCompareArrayCountLimiter {
  static bool Allow() { return true; }
};

class BasicCompareArrayCountLimiter {
 public:
  explicit BasicCompareArrayCountLimiter(uint32_t limit) : remaining(limit) {}

  bool Allow() {
    if (remaining == 0) return false;
    --remaining;
    return true;
  }

 private:
  uint32_t remaining;
};

// `Character` holds a character of either side.
template <typename Character, typename Left, typename Right, typename Limiter>
int32_t VELKCompareArray(Left&& left, Right&& right, Limiter&& limiter) {
  while (limiter.Allow()) {
    if (left.AtEnd()) return right.AtEnd() ? 0 : -1;
    if (right.AtEnd()) return 1;
    const Character fromLeft = left.Take();
    const Character fromRight = right.Take();
    if (fromLeft != fromRight) return fromLeft < fromRight ? -1 : 1;
  }
  return 0;
}
