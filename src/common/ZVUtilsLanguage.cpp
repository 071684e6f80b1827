#include "common/ZVUtils.h"
#include "common/miUtils.h"

namespace {

constexpr ZSFixed kFontSize = 12 * kZSFixedOne;
constexpr ZSFixed kJapaneseFontSize = 10 * kZSFixedOne + kZSFixedHalf;

bool LanguageIs(const char* wanted) {
  char code[kZVLanguageCodeSize] = {};
  ZolvView_GetLanguageCode(code);
  return miStrcmp(code, wanted) == 0;
}

}  // namespace

bool ZFZVLanguageIsCHS() { return LanguageIs("CHS"); }

bool ZFZVLanguageIsCHT() { return LanguageIs("CHT"); }

bool ZFZVLanguageIsKOR() { return LanguageIs("KOR"); }

bool ZFZVLanguageIsJPN() { return LanguageIs("JPN"); }

bool ZFZVLanguageIsCJK() {
  return ZFZVLanguageIsJPN() || ZFZVLanguageIsCHT() || ZFZVLanguageIsCHS() || ZFZVLanguageIsKOR();
}

ZSFixed ZFGetDefaultFontSize() { return ZFZVLanguageIsJPN() ? kJapaneseFontSize : kFontSize; }
