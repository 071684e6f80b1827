// The numbers that the host has for our encodings: host encodings and font types.
#include <algorithm>
#include <iterator>

#include "common/miEStr.h"
#include "zolvane/pdmodel.h"

namespace {

constexpr ZSHostEncoding PDF_DOC_ENCODING = kZSEncodingPDFDoc;
constexpr ZSHostEncoding SHIFT_JIS_ENCODING = kZSEncodingShiftJIS;
// On this platform the other scripts have no encoding of their own.
constexpr ZSHostEncoding ROMAN_ENCODING = kZSEncodingPDFDoc;
constexpr ZSHostEncoding CYRILLIC_ENCODING = kZSEncodingPDFDoc;
constexpr ZSHostEncoding ARABIC_ENCODING = kZSEncodingPDFDoc;
constexpr ZSHostEncoding HEBREW_ENCODING = kZSEncodingPDFDoc;
constexpr ZSHostEncoding EASTEUROPE_ENCODING = kZSEncodingPDFDoc;
constexpr ZSHostEncoding GREEK_ENCODING = kZSEncodingPDFDoc;
constexpr ZSHostEncoding TURKISH_ENCODING = kZSEncodingPDFDoc;
constexpr ZSHostEncoding CHINESETRAD_ENCODING = kZSEncodingPDFDoc;
constexpr ZSHostEncoding CHINESESIMP_ENCODING = kZSEncodingPDFDoc;
constexpr ZSHostEncoding KOREAN_ENCODING = kZSEncodingPDFDoc;
constexpr ZSHostEncoding BALTIC_ENCODING = kZSEncodingPDFDoc;

struct Script {
  ESEncoding encoding;
  ZSHostEncoding hostEncoding;
  int32_t fontType;
};

// Where scripts share a host encoding, the first row stands for it.
constexpr Script kScripts[] = {
    {kESEPDFDoc, PDF_DOC_ENCODING, 1},
    {kESEJapanese, SHIFT_JIS_ENCODING, 2},
    {kESERoman, ROMAN_ENCODING, 1},
    {kESECyrillic, CYRILLIC_ENCODING, 15},
    {kESEArabic, ARABIC_ENCODING, 10},
    {kESEHebrew, HEBREW_ENCODING, 11},
    {kESEEastEuropean, EASTEUROPE_ENCODING, 14},
    {kESEGreek, GREEK_ENCODING, 8},
    {kESETurkish, TURKISH_ENCODING, 9},
    {kESEChineseTraditional, CHINESETRAD_ENCODING, 3},
    {kESEChineseSimplified, CHINESESIMP_ENCODING, 4},
    {kESEKorean, KOREAN_ENCODING, 5},
    {kESEBaltic, BALTIC_ENCODING, 13},
};
constexpr Script kOtherScript = {kESEDefault, PDF_DOC_ENCODING, 0};
constexpr int32_t kHostFontType = 12;

// Indexed by font type.
constexpr ESEncoding kFontTypeEncodings[] = {kESEUnicode,
                                             kESERoman,
                                             kESEJapanese,
                                             kESEChineseTraditional,
                                             kESEChineseSimplified,
                                             kESEKorean,
                                             kESEEastEuropean,
                                             kESECyrillic,
                                             kESEGreek,
                                             kESETurkish,
                                             kESEArabic,
                                             kESEHebrew,
                                             kESEHost,
                                             kESEBaltic,
                                             kESEEastEuropean,
                                             kESECyrillic};

template <typename Value>
const Script& ScriptWith(Value Script::*field, Value value) {
  const Script* script = std::ranges::find(kScripts, value, field);
  return script != std::end(kScripts) ? *script : kOtherScript;
}

}  // namespace

ZSHostEncoding ConvertEncodingToPtfm(ESEncoding encoding) {
  if (encoding == kESEDefault || encoding == kESEHost) return PDModel_GetDocEncoding();
  return ScriptWith(&Script::encoding, encoding).hostEncoding;
}

ESEncoding ConvertPtfmToEncoding(ZSHostEncoding encoding) {
  return ScriptWith(&Script::hostEncoding, encoding).encoding;
}

int32_t ESEToFontType(ESEncoding encoding) {
  return encoding == kESEHost ? kHostFontType : ScriptWith(&Script::encoding, encoding).fontType;
}

ESEncoding FontTypeToESE(int32_t fontType) {
  if (fontType < 0 || fontType >= std::ssize(kFontTypeEncodings)) return kESEDefault;
  return kFontTypeEncodings[fontType];
}
