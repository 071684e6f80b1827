// Encoded strings from numbers, localized strings, document objects and host texts.
#include <cstdarg>

#include "common/HostOwners.h"
#include "common/miEStrBuffer.h"
#include "zolvane/view.h"

using namespace estr;

namespace {

constexpr size_t kLongestPrinted = 4096;
constexpr size_t kLocalizedStringSize = 1026;
constexpr size_t kNumberSize = 34;
constexpr int16_t kFixedDecimals = 4;
constexpr int32_t kStreamChunkSize = 1024;

EStr SetFromFixed(EStr str, ZSFixed value) {
  char text[kNumberSize] = "";
  ZolvSupport_FixedToDecimalText(value, text, sizeof text, kFixedDecimals);
  return EStrSetBytes(str, text, kESEPDFDoc);
}

EStr SetFromString(EStr str, QobObj string) {
  // Making room may move the host's bytes, so they are asked for again afterwards.
  int32_t length = 0;
  Qob_GetStringBytes(string, &length);
  EStrSetSize(str, length, false);
  std::copy_n(Qob_GetStringBytes(string, &length), str->length, str->bytes);
  str->encoding = IsMarkedString(str->bytes) ? kESEUnicode : kESEPDFDoc;
  // Half a unit at the end is no character, and would put every unit appended out of step.
  if (IsUnicode(str)) SetLength(str, str->length / kUnitSize * kUnitSize);
  return EStrCollapseCountryAndLanguageEscapes(str);
}

EStr SetFromStream(EStr str, QobObj object) {
  return WithOwners<HostStream, EStrOwner>([&](HostStream& stream, EStrOwner& contents) {
    stream.reset(Qob_OpenStream(object, QobStreamMode::Decoded));
    contents.reset(EStrNewImpl(nullptr, kESEPDFDoc));
    char chunk[kStreamChunkSize];
    int32_t count = 0;
    while ((count = ZolvSupport_ReadStream(chunk, 1, kStreamChunkSize, stream.get())) > 0) {
      Append(contents.get(), {chunk, static_cast<size_t>(count)});
    }
    return EStrSetBytes(str, contents->bytes, kESEPDFText);
  });
}

ZSText NewTextOfContent(ConstEStr str) {
  if (EStrIsNull(str)) return ZSExtra_NewText();
  if (str->encoding == kESEDefault) {
    return ZSExtra_TextFromEncoded(str->bytes, ZolvView_GetUIEncoding());
  }
  const auto fromDocString = [](ConstEStr source) {
    return ZSExtra_TextFromDocString(source->bytes);
  };
  if (IsPDFText(str) || IsTwoByte(str->encoding)) return fromDocString(str);
  return AsUnicode(str, fromDocString);
}

}  // namespace

void EStrPrintf(EStr str, const char* format, ...) {
  char text[kLongestPrinted + kUnitSize] = "";  // It may turn out to be a marked string.
  va_list arguments;
  va_start(arguments, format);
  miVsnprintfSAFE(text, kLongestPrinted + 1, format, arguments);
  va_end(arguments);
  EStrSetBytes(str, text, str->encoding);
}

EStr EStrNewFromIntImpl(int32_t value) {
  return NewFilledBy([&](EStr str) { EStrSetBytesFromInt(str, value); });
}

EStr EStrSetBytesFromInt(EStr str, int32_t value) {
  if (str == nullptr) return nullptr;
  char text[kNumberSize];
  return EStrSetBytes(str, miItoa(value, text), kESEDefault);
}

EStr EStrNewFromIDImpl(StrIDS id) {
  return NewFilledBy([&](EStr str) { EStrSetBytesFromID(str, id); });
}

EStr EStrSetBytesFromID(EStr str, StrIDS id) {
  char text[kLocalizedStringSize] = "";
  return EStrSetBytes(str, mdGetString(id, text, sizeof text), kESEDefault);
}

EStr EStrNewFromQobObjImpl(QobObj object) {
  return NewFilledBy([&](EStr str) {
    Clear(str, kESEPDFDoc);
    EStrSetBytesFromQobObj(str, object);
  });
}

EStr EStrSetBytesFromQobObj(EStr str, QobObj object) {
  switch (Qob_GetObjType(object)) {
    case kQobNull:
      return EStrSetBytes(str, nullptr, kESEPDFDoc);
    case kQobInteger:
      EStrPrintf(str, "%d", Qob_GetIntValue(object));
      return str;
    case kQobFixed:
      return SetFromFixed(str, Qob_GetFixedValue(object));
    case kQobBoolean:
      return EStrSetBytes(str, Qob_GetBoolValue(object) ? "true" : "false", kESEPDFDoc);
    case kQobName:
      // A name has one terminator, even if it begins like a marked string.
      Store(str, Core_AtomToString(Qob_GetNameAtom(object)), kESEPDFDoc);
      return str;
    case kQobString:
      return SetFromString(str, object);
    case kQobDictionary:
      return EStrSetBytes(str, "<<dict>>", kESEPDFDoc);
    case kQobArray:
      return EStrSetBytes(str, "[array]", kESEPDFDoc);
    case kQobStream:
      return SetFromStream(str, object);
  }
  return EStrCollapseCountryAndLanguageEscapes(str);
}

void EStrQobDictPut(QobObj dictionary, ZSAtom key, ConstEStr value) {
  if (value == nullptr || key == kZSAtomNull) return;
  QobDoc document = Qob_GetObjDoc(dictionary);
  if (document == nullptr || Qob_GetObjType(dictionary) != kQobDictionary) {
    RaiseError(kErrBareNoMemory);
  }
  WithCopy(value, kESEPDFText, [&](ConstEStr text) {
    Qob_DictPut(dictionary, key, Qob_NewString(document, false, text->bytes, text->length));
  });
}

EStr EStrQobDictGet(const QobObj* dictionary, ZSAtom key) {
  EStr str = nullptr;
  IgnoringErrors([&] {
    const QobObj value = Qob_DictGet(*dictionary, key);
    if (Qob_GetObjType(value) == kQobString) str = EStrNewFromQobObjImpl(value);
  });
  return str;
}

ZSText ZSTextFromEStr(ConstEStr str) {
  if (str == nullptr) return ZSExtra_NewText();
  return WithOwners<HostText>([&](HostText& text) {
    text.reset(NewTextOfContent(str));
    if (text) {
      ZSExtra_SetLanguageCode(text.get(), str->language);
      ZSExtra_SetCountryCode(text.get(), str->country);
    }
    return text.release();
  });
}

EStr EStrNewFromZSText(ZSConstText text) {
  if (text == nullptr) return EStrNewImpl(nullptr, kESEPDFDoc);
  return WithOwners<HostString>([&](HostString& docString) {
    docString.reset(ZSExtra_GetDocStringCopy(text, nullptr));
    if (!docString) RaiseError(kErrBareNoMemory);
    return EStrNewImpl(docString.get(), kESEPDFText);
  });
}
