// Comparing and hashing encoded strings.
#include <cstring>

#include "common/AsciiCase.h"
#include "common/Lookup2.h"
#include "common/miEStrBuffer.h"

using namespace estr;

namespace {

constexpr uint32_t kHashSeed = 725005;

// A comparison of terminated strings in both forms, and one of byte strings only.
struct Comparison {
  int (*eitherForm)(const char*, const char*);
  int (*bytes)(const char*, const char*);
};
constexpr Comparison kExact = {miStrcmp, std::strcmp};
constexpr Comparison kIgnoringCase = {miStricmp, CompareIgnoringCase};

// In a byte encoding, FE FF are two letters and not a mark.
int16_t CompareWith(const Comparison& comparison, ConstEStr a, ConstEStr b) {
  const auto compareBytes = [&](ConstEStr first, ConstEStr second) {
    const auto compare = IsTwoByte(first->encoding) ? comparison.eitherForm : comparison.bytes;
    return static_cast<int16_t>(compare(first->bytes, second->bytes));
  };
  if (a->encoding == b->encoding) return compareBytes(a, b);
  return AsUnicode(a, [&](ConstEStr first) {
    return AsUnicode(b, [&](ConstEStr second) { return compareBytes(first, second); });
  });
}

// Answers what `use` makes of a copy in the preferred encoding, or in the best if it does not fit.
template <typename Use>
int16_t InFittingEncoding(ConstEStr str, ESEncoding preferred, const Use& use) {
  return WithCopy(str, kESEUnicode, [&](EStr copy) {
    const bool fits = EStrGetBestEncodingWithPref(copy, preferred) == preferred;
    EStrSetEncoding(copy, fits ? preferred : kESEBest);
    return use(copy);
  });
}

}  // namespace

int16_t EStrCmp(ConstEStr a, ConstEStr b) { return CompareWith(kExact, a, b); }

int16_t EStrICmp(ConstEStr a, ConstEStr b) { return CompareWith(kIgnoringCase, a, b); }

int16_t EStrCmpStrict(ConstEStr a, ConstEStr b) {
  if (a->encoding == b->encoding) return EStrCmp(a, b);
  return IsUnicode(a) || (!IsUnicode(b) && a->encoding > b->encoding) ? 1 : -1;
}

int16_t EStrLexicalCmp(ConstEStr a, ConstEStr b, ESEncoding preferred) {
  return InFittingEncoding(a, preferred, [&](ConstEStr first) {
    return InFittingEncoding(b, preferred, [&](ConstEStr second) {
      if (first->encoding != second->encoding) {
        return static_cast<int16_t>(first->encoding - second->encoding);
      }
      return ComparePtfmString(first->bytes, second->bytes, ConvertEncodingToPtfm(first->encoding));
    });
  });
}

int16_t ComparePtfmString(const char* /*a*/, const char* /*b*/, ZSHostEncoding /*encoding*/) {
  return 0;
}

uint32_t EStrHash(EStr str) {
  if (str->hash == 0) str->hash = hash(str->bytes, str->length, kHashSeed);
  if (str->hash == 0) str->hash = kHashSeed;
  return str->hash;
}

uint32_t hash(const void* key, uint32_t length, uint32_t initialValue) {
  return Lookup2Hash(key, length, initialValue);
}

ZSBool IsUIRTL() { return false; }
