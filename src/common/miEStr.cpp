// Making, setting, joining and deleting encoded strings.
#include "common/miEStr.h"

#include <bit>
#include <cstdarg>
#include <cstring>
#include <utility>

#include "common/miEStrBuffer.h"

using namespace estr;

namespace {

EStr SetDetectingMark(EStr str, std::string_view bytes, ESEncoding encoding) {
  if (encoding == kESEUnicode || encoding == kESEPDFText) {
    encoding = bytes.starts_with(kMark) ? kESEUnicode : kESEPDFDoc;
  }
  Store(str, bytes, encoding);
  return EStrCollapseCountryAndLanguageEscapes(str);
}

std::string_view Counted(const void* bytes, int32_t size) {
  if (size < 0) RaiseError(kErrBadArgument);
  if (bytes == nullptr) return {};
  return {static_cast<const char*>(bytes), static_cast<size_t>(size)};
}

std::string_view CountedOrTerminatedUnits(const void* units, int32_t size) {
  if (size != 0 || units == nullptr) return Counted(units, size);
  const auto* bytes = static_cast<const char*>(units);
  return {bytes, miUCSStrlen(bytes)};
}

void CopyLocale(EStr str, ConstEStr source) {
  str->language = source->language;
  str->country = source->country;
}

void AppendConverted(EStrOwner& joined, ConstEStr next, ESEncoding encoding) {
  if (!joined) return joined.reset(EStrCopySetEncodingImpl(next, encoding));
  WithCopy(next, encoding, [&](EStr copy) { EStrCat(joined.get(), copy->bytes); });
}

// Stores a new record of `first` and the rest of a list joined, or null when none has a length.
// They are converted to the encoding of `model`, or of the first with a length if `model` is null.
// An error is answered rather than raised, so that the caller can end its list.
ZSErrorCode Join(ConstEStr model, ConstEStr first, va_list rest, EStr* result) {
  EStrOwner joined;
  for (ConstEStr next = first; next != nullptr; next = va_arg(rest, ConstEStr)) {
    if (next->length == 0) continue;
    if (model == nullptr) model = next;
    const ZSErrorCode error = Guarded([&] { AppendConverted(joined, next, model->encoding); });
    if (error != kErrNone) return error;
  }
  *result = joined.release();
  return kErrNone;
}

}  // namespace

EStr EStrNewImpl(const char* string, ESEncoding encoding) {
  return NewFilledBy([&](EStr str) { EStrSetBytes(str, string, encoding); });
}

EStr EStrCopyImpl(ConstEStr str) {
  return NewFilledBy([&](EStr copy) {
    EStrSetBytesWithSize(copy, str->bytes, str->encoding, str->length);
    if (copy->length == str->length) copy->hash = str->hash;
    CopyLocale(copy, str);
  });
}

EStr EStrCopySetEncodingImpl(ConstEStr str, ESEncoding encoding) {
  if (str == nullptr) return nullptr;
  return WithOwners<EStrOwner>([&](EStrOwner& copy) {
    copy.reset(EStrCopyImpl(str));
    EStrSetEncoding(copy.get(), encoding);
    CopyLocale(copy.get(), str);
    return copy.release();
  });
}

EStr EStrNewFromEStr(ConstEStr first, ...) {
  EStr joined = nullptr;
  va_list rest;
  va_start(rest, first);
  const ZSErrorCode error = Join(nullptr, first, rest, &joined);
  va_end(rest);
  RaiseIfError(error);
  return joined != nullptr ? EStrCollapseCountryAndLanguageEscapes(joined) : nullptr;
}

EStr EStrNewFromZSUns16(const ZSUTF16* units) {
  return NewFilledBy([&](EStr str) { EStrSetHostEndianUCSBytesWithSize(str, units, 0); });
}

EStr EStrNewFromZSUns16WithLen(const ZSUTF16* units, int32_t size) {
  if (size == 0) return EStrNewImpl(nullptr, kESEUnicode);
  return NewFilledBy([&](EStr str) { EStrSetHostEndianUCSBytesWithSize(str, units, size); });
}

void EStrDelete(EStr str) {
  if (str == nullptr) return;
  ZSIfNotNullFree(str->bytes);
  ZSIfNotNullFree(str);
}

void EStrDeleteSecure(EStr str) {
  if (str == nullptr) return;
  if (str->bytes != nullptr) explicit_bzero(str->bytes, str->capacity);
  ZSIfNotNullFree(str->bytes);
  explicit_bzero(str, sizeof *str);
  ZSIfNotNullFree(str);
}

void EStrDestroy(EStr* variable) {
  if (variable != nullptr) EStrDeleteSecure(std::exchange(*variable, nullptr));
}

EStr EStrSetBytes(EStr str, const char* string, ESEncoding encoding) {
  if (string == nullptr) string = IsTwoByte(encoding) ? "\xFE\xFF\0" : "";
  return SetDetectingMark(str, Terminated(string, encoding), encoding);
}

EStr EStrSetBytesWithSize(EStr str, const char* bytes, ESEncoding encoding, int32_t size) {
  const std::string_view content = Counted(bytes, size);
  if (!content.empty()) return SetDetectingMark(str, content, encoding);
  Clear(str, encoding);
  return str;
}

EStr EStrSetUCSBytesWithSize(EStr str, const void* bigEndianUnits, int32_t size) {
  StoreUnits(str, CountedOrTerminatedUnits(bigEndianUnits, size));
  return EStrCollapseCountryAndLanguageEscapes(str);
}

EStr EStrSetHostEndianUCSBytesWithSize(EStr str, const ZSUTF16* units, int32_t size) {
  StoreUnits(str, CountedOrTerminatedUnits(units, size));
  if constexpr (std::endian::native == std::endian::little) {
    EStrFlipBytes(str);
    std::ranges::copy(kMark, str->bytes);
  }
  return EStrCollapseCountryAndLanguageEscapes(str);
}

void EStrAssign(EStr str, ConstEStr source) {
  if (str == source) return;
  CopyLocale(str, source);
  EStrSetBytes(str, source->bytes, source->encoding);
}

void swapEStrs(EStr a, EStr b) { std::swap(*a, *b); }

void EStrCat(EStr str, const char* string) {
  if (string == nullptr) return;
  const std::string_view bytes = Terminated(string, str->encoding);
  Append(str, bytes.substr(IsTwoByte(str->encoding) && IsMarkedString(string) ? kMarkSize : 0));
}

void EStrPrepend(EStr str, const char* string) {
  if (string == nullptr || Terminated(string, str->encoding).empty()) return;
  Rebuild(str, str->encoding, [&](EStr result) {
    EStrSetBytes(result, string, str->encoding);
    EStrCat(result, str->bytes);
  });
}

// The list is joined first, because the record itself may be in it.
void EStrCatEStr(EStr str, ...) {
  EStr tail = nullptr;
  va_list list;
  va_start(list, str);
  ConstEStr first = va_arg(list, ConstEStr);
  const ZSErrorCode error = Join(str, first, list, &tail);
  va_end(list);
  RaiseIfError(error);
  if (tail != nullptr) WhileOwning<EStrOwner>(tail, [&] { EStrCat(str, tail->bytes); });
}
