/*
 * Sorts bytes and code points into spaces, commas, quotes and digits. The larger classes are
 * tables of ranges searched from front to back, so a new character needs a new row and no new
 * code. Nothing here asks the locale, and the last two functions give fixed answers.
 */
#include <algorithm>
#include <span>

#include "common/miUtils.h"

namespace {

struct Range {
  uint32_t first;
  uint32_t last;
};

// Both ends of a range count. The set is not that of miIsspace: U+0001 is a space here alone,
// U+000B there alone. Zero is in no range, so a terminator does not pass for a space.
constexpr Range kSpaces[] = {{0x0001, 0x000A}, {0x000D, 0x000D}, {0x0020, 0x0020}, {0x00A0, 0x00A0},
                             {0x2001, 0x2003}, {0x2007, 0x200B}, {0x3000, 0x3000}, {0xE009, 0xE009},
                             {0xFEFF, 0xFEFF}, {0xFF01, 0xFF01}, {0xFF9F, 0xFF9F}};

// Arabic-Indic, extended Arabic-Indic and Devanagari.
constexpr Range kOtherDigits[] = {{0x0660, 0x0669}, {0x06F0, 0x06F9}, {0x0966, 0x096F}};

constexpr uint32_t kIdeographicComma = 0x3001;
constexpr uint32_t kFullwidthComma = 0xFF0C;

struct QuotePair {
  uint32_t opening;
  uint32_t closing;
};

constexpr QuotePair kQuotes[] = {{'"', '"'},       {'\'', '\''},     {0x00AB, 0x00BB},
                                 {0x2018, 0x2019}, {0x201A, 0x201B}, {0x201C, 0x201D},
                                 {0x201E, 0x201F}, {0x2039, 0x203A}};

bool IsIn(std::span<const Range> ranges, uint32_t codePoint) {
  return std::ranges::any_of(
      ranges, [=](Range range) { return codePoint >= range.first && codePoint <= range.last; });
}

}  // namespace

ZSBool miIsspace(int byte) {
  // Just the low byte counts, so a negative char and its unsigned value get the same answer.
  const auto character = static_cast<char>(byte);
  return character == ' ' || (character >= '\t' && character <= '\r');
}

ZSBool miUCSIsSpace(uint32_t codePoint) { return IsIn(kSpaces, codePoint); }

ZSBool miUCSIsComma(uint32_t codePoint) {
  return codePoint == ',' || codePoint == kIdeographicComma || codePoint == kFullwidthComma;
}

// Works from either side: U+2018 gives U+2019 and the reverse. When the answer is false, `partner`
// is left untouched.
ZSBool miUCSIsQuote(uint32_t codePoint, uint32_t* partner) {
  for (const auto [opening, closing] : kQuotes) {
    if (codePoint != opening && codePoint != closing) continue;
    if (partner != nullptr) *partner = codePoint == opening ? closing : opening;
    return true;
  }
  return false;
}

ZSBool miUCSIsDigit(uint32_t codePoint, ZSBool asciiOnly) {
  return (codePoint >= '0' && codePoint <= '9') || (!asciiOnly && IsIn(kOtherDigits, codePoint));
}

uint32_t miGetUserNativeZeroDigit() { return '0'; }

ZSBool miIsCurrentKeyBoardRightToLeft() { return false; }
