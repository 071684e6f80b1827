// Texts from and to their byte forms.
#include <cstring>

#include "common/CZSText.h"
#include "common/Guard.h"
#include "common/PIMain.h"
#include "common/miUtils.h"
#include "zolvane/view.h"

namespace {

using enum CZSText::encodingType;

// Empty in every form, UTF-16 included.
constexpr char kEmptyString[kUnitSize] = {};

struct Bytes {
  const char* data = nullptr;
  int32_t length = 0;
};

bool IsHostEncoded(CZSText::encodingType type) {
  return type == encHostEncoding || type == encPDFDocEncoding || type == encUILanguage;
}

ZSHostEncoding EncodingOf(CZSText::encodingType type, int32_t extra) {
  if (type == encPDFDocEncoding) return PDModel_GetDocEncoding();
  return type == encUILanguage ? ZolvView_GetUIEncoding() : extra;
}

ZSUnicodeFormat FormatOf(int32_t extra) { return static_cast<ZSUnicodeFormat>(extra); }

ZSText TextFrom(const char* string, CZSText::encodingType type, int32_t extra) {
  if (type == encScript) return ZSExtra_TextFromScriptText(string, extra);
  if (type == encUnicode) return ZSExtra_TextFromUnicode(string, FormatOf(extra));
  if (IsHostEncoded(type)) return ZSExtra_TextFromEncoded(string, EncodingOf(type, extra));
  return ZSExtra_TextFromDocString(string);
}

ZSText TextFrom(const char* bytes, int32_t length, CZSText::encodingType type, int32_t extra) {
  if (type == encScript) return ZSExtra_TextFromSizedScriptText(bytes, length, extra);
  if (type == encUnicode) return ZSExtra_TextFromSizedUnicode(bytes, FormatOf(extra), length);
  if (IsHostEncoded(type)) {
    return ZSExtra_TextFromSizedEncoded(bytes, length, EncodingOf(type, extra));
  }
  return ZSExtra_TextFromSizedDocString(bytes, length);
}

// Frees the block. Null gives no text.
ZSText TextFromBlock(char* block, int32_t length, CZSText::encodingType type, int32_t extra) {
  if (block == nullptr) return nullptr;
  ZSText text = nullptr;
  WhileOwning<HostString>(block, [&] { text = TextFrom(block, length, type, extra); });
  return text;
}

ZSText TextFromObject(QobObj object, CZSText::encodingType type, int32_t extra) {
  switch (Qob_GetObjType(object)) {
    case kQobString: {
      int32_t length = 0;
      char* block = Qob_CopyStringBytes(object, &length);
      return TextFromBlock(block, length, type, extra);
    }
    case kQobStream: {
      uint32_t length = 0;
      char* block = getStreamBuff(object, length);
      return TextFromBlock(block, static_cast<int32_t>(length), type, extra);
    }
    case kQobName:
      return TextFrom(Core_AtomToString(Qob_GetNameAtom(object)), type, extra);
    default:
      return ZSExtra_NewText();
  }
}

CZSText::encodingType TypeOfObjectBytes(ZSBool isEncoded, ZSScript script) {
  if (!isEncoded) return encPDText;
  return script == kZSScriptNone ? encPDFDocEncoding : encScript;
}

// Every form measured here is one of bytes, where FE FF are two letters and not a mark.
Bytes OfString(const char* string) {
  return {string, string != nullptr ? static_cast<int32_t>(std::strlen(string)) : 0};
}

Bytes OfUnits(const void* units) {
  return {static_cast<const char*>(units),
          static_cast<int32_t>(utf16bytelen(static_cast<const ZSUTF16*>(units)))};
}

Bytes CopyAsPDText(ZSConstText text) {
  int32_t length = 0;
  const char* copy = ZSExtra_GetDocStringCopy(text, &length);
  return {copy, copy != nullptr ? length : 0};
}

Bytes CopyAsUnicode(ZSConstText text, ZSUnicodeFormat format) {
  const void* copy = ZSExtra_GetUnicodeCopy(text, format);
  return format == kZSUTF8 ? OfString(static_cast<const char*>(copy)) : OfUnits(copy);
}

Bytes CopyAsMarkedString(ZSConstText text) {
  const HostBlock<void> units(ZSExtra_GetUnicodeCopy(text, kZSUTF16BigEndian));
  if (!units) return {};
  const size_t size = OfUnits(units.get()).length;
  HostString marked = AllocateHostBlock<char>(kMarkSize + size + kUnitSize);
  if (!marked) return {};
  kMark.copy(marked.get(), kMarkSize);
  std::memcpy(marked.get() + kMarkSize, units.get(), size + kUnitSize);
  return {marked.release(), static_cast<int32_t>(kMarkSize + size)};
}

Bytes Copy(ZSConstText text, CZSText::encodingType type, int32_t extra) {
  if (type == encPDText) return CopyAsPDText(text);
  if (type == encScript) return OfString(ZSExtra_GetScriptTextCopy(text, extra));
  if (IsHostEncoded(type)) return OfString(ZSExtra_GetEncodedCopy(text, EncodingOf(type, extra)));
  if (type == encUnicode) return CopyAsUnicode(text, FormatOf(extra));
  return type == encPDFTextString ? CopyAsMarkedString(text) : Bytes();
}

Bytes Borrow(ZSConstText text, CZSText::encodingType type, int32_t extra) {
  if (type == encScript) return OfString(ZSExtra_GetScriptText(text, extra));
  if (IsHostEncoded(type)) return OfString(ZSExtra_GetEncoded(text, EncodingOf(type, extra)));
  return type == encUnicode ? OfUnits(ZSExtra_GetUnicode(text)) : Bytes();
}

const char* Report(Bytes bytes, int32_t* length) {
  if (length != nullptr) *length = bytes.length;
  return bytes.data;
}

}  // namespace

int32_t CZSText::getDefaultFormat(encodingType type) {
  if (type == encHostEncoding) return ZolvView_GetUIEncoding();
  return type == encUnicode ? ufUTF16Host : 0;
}

CZSText::CZSText(QobObj object, ZSBool isEncoded, ZSScript script)
    : text(TextFromObject(object, TypeOfObjectBytes(isEncoded, script), script)) {}

void CZSText::set(const char* string, encodingType type, int32_t extra) {
  if (gZSExtraVersion == 0) return;
  text.reset(TextFrom(string != nullptr ? string : kEmptyString, type, extra));
}

void CZSText::set(const char* bytes, int32_t length, encodingType type, int32_t extra) {
  if (gZSExtraVersion == 0) return;
  text.reset(bytes != nullptr ? TextFrom(bytes, length, type, extra)
                              : TextFrom(kEmptyString, 0, type, extra));
}

char* CZSText::getStringCopy(int32_t* length, encodingType type, int32_t extra) const {
  if (length != nullptr) *length = 0;
  return isEmpty() ? nullptr : const_cast<char*>(Report(Copy(get(), type, extra), length));
}

const char* CZSText::getString(int32_t* length, encodingType type, int32_t extra) const {
  if (length != nullptr) *length = 0;
  if (isEmpty()) return nullptr;
  if (type != encPDText) return Report(Borrow(get(), type, extra), length);
  cachedPDText.reset(getStringCopy(length, type, extra));
  return cachedPDText.get();
}

int32_t CZSText::len(encodingType type, int32_t extra) const {
  int32_t length = 0;
  ZSIfNotNullFree(getStringCopy(&length, type, extra));
  return length;
}

bool CZSText::canPDEncode() const {
  const HostString copy(getStringCopy(nullptr, encPDText, 0));
  return !IsMarkedString(copy.get());
}

ZSAtom CZSText::getZSAtom() const {
  const char* string = getString(nullptr, encUILanguage, 0);
  return string != nullptr ? Core_AtomFromString(string) : ZSAtom{kZSAtomNull};
}

ZSHostEncoding CZSText::getBestEncoding() const {
  return isEmpty() ? 0 : ZSExtra_GetBestEncoding(get(), PDModel_GetDocEncoding());
}
