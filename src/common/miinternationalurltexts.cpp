#include "common/Guard.h"
#include "common/miUtils.h"
#include "common/miinternationalurlinternal.h"

namespace {

constexpr uint64_t kMaxUTF8BytesPerLatin1 = 2;

uint32_t LengthOf(const char* string) { return static_cast<uint32_t>(miStrlen(string)); }

ZSErrorCode StoreURL(ZSText text, const char* url, uint32_t count, ZSBool keepAscii) {
  const uint64_t capacity = count * kMaxUTF8BytesPerLatin1;
  const HostString utf8 = AllocateScratch<char>(capacity);
  if (!utf8) return kErrNoMemory;
  uint32_t size = 0;
  if (!DecodeURLAsUTF8(url, count, keepAscii, utf8.get(), size)) {
    size = static_cast<uint32_t>(capacity);
    ConvertUCSToUTF8(reinterpret_cast<const uint8_t*>(url), count, utf8.get(), &size);
  }
  return Guarded(
      [&] { ZSExtra_SetTextSizedUnicode(text, utf8.get(), kZSUTF8, static_cast<int32_t>(size)); });
}

// Null when memory is short.
char* CopyAsURL(const char* utf8) {
  const bool extended = StringIsExtendedUTF8(utf8);
  uint32_t length = 0;
  const auto convertInto = [&](char* url) {
    return extended
               ? PercentEncodeUCSURL(utf8, LengthOf(utf8), url, &length, false)
               : ConvertUTF8ToUCS(utf8, LengthOf(utf8), reinterpret_cast<uint8_t*>(url), &length);
  };
  if (convertInto(nullptr) == kConvertURLNoMemory) return nullptr;
  HostString url = AllocateScratch<char>(length);
  if (!url) return nullptr;
  convertInto(url.get());
  url.get()[length] = '\0';
  return url.release();
}

}  // namespace

void ZSTextSetSizedURL(ZSText text, const char* url, uint32_t count, ZSBool keepAscii) {
  RaiseIfError(StoreURL(text, url, count, keepAscii));
}

void ZSTextSetURL(ZSText text, const char* url, ZSBool keepAscii) {
  ZSTextSetSizedURL(text, url, LengthOf(url), keepAscii);
}

ZSText ZSTextFromSizedURL(const char* url, uint32_t count, ZSBool keepAscii) {
  ZSText text = ZSExtra_NewText();
  const ZSErrorCode error = StoreURL(text, url, count, keepAscii);
  if (error == kErrNone) return text;
  ZSExtra_DestroyText(text);
  RaiseError(error);
}

ZSText ZSTextFromURL(const char* url, ZSBool keepAscii) {
  return ZSTextFromSizedURL(url, LengthOf(url), keepAscii);
}

char* ZSTextGetURLCopy(ZSConstText text) {
  auto* utf8 = static_cast<char*>(ZSExtra_GetUnicodeCopy(text, kZSUTF8));
  char* url = utf8 != nullptr ? CopyAsURL(utf8) : nullptr;
  ZSIfNotNullFree(utf8);
  if (url == nullptr) RaiseError(kErrNoMemory);
  return url;
}
