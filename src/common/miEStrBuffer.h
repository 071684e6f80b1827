// The byte-level operations that the files of the encoded string share. They keep the content
// terminated and the cached hash true, and bytes given to them may lie in the record itself.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/Guard.h"
#include "common/miEStr.h"
#include "common/miUtils.h"

namespace estr {

inline bool IsUnicode(ConstEStr str) { return str->encoding == kESEUnicode; }

inline bool IsTwoByte(ESEncoding encoding) {
  return encoding == kESEUnicode || encoding == kESEUnicodeVariant;
}

inline std::string_view Content(ConstEStr str) {
  return {str->bytes, static_cast<size_t>(str->length)};
}

// The content behind the mark, which a record that was sized by hand may be too short to have.
inline std::string_view Units(ConstEStr str) {
  return Content(str).substr(std::min<size_t>(kMarkSize, str->length));
}

// The bytes that indexes count in, and how many of them make a character: in either two-byte
// encoding the units behind the mark, and in every other the bytes.
inline bool HasUnits(ConstEStr str) { return IsTwoByte(str->encoding); }
inline std::string_view Characters(ConstEStr str) {
  return HasUnits(str) ? Units(str) : Content(str);
}
inline size_t CharacterSize(ConstEStr str) { return HasUnits(str) ? kUnitSize : 1; }

// Whether the bytes are a PDF text string as they stand. PDFDocEncoding bytes that begin FE FF are
// not: there they would be read as the mark.
inline bool IsPDFText(ConstEStr str) {
  return str->encoding == kESEPDFDoc && !Content(str).starts_with(kMark);
}

// Whether bytes of `encoding` that begin FE FF begin with the mark. Only where the encoding is one
// of units, or is to be detected, can they; in every other encoding they are two letters.
inline bool MayBeMarked(ESEncoding encoding) {
  return IsTwoByte(encoding) || encoding == kESEPDFText;
}

// A terminated string as a record of `encoding` holds it.
inline std::string_view Terminated(const char* string, ESEncoding encoding) {
  return {string, MayBeMarked(encoding) ? miStrlen(string) : std::strlen(string)};
}

// The first occurrence at or after `start` that lies a multiple of `step` bytes from it, or `npos`.
size_t Find(std::string_view bytes, std::string_view sought, size_t start, size_t step);

// The buffer must already have the room.
void SetLength(EStr str, size_t length);

// Replaces the content by `bytes` as they are.
void Store(EStr str, std::string_view bytes, ESEncoding encoding);
// Replaces the content by the mark and `units`.
void StoreUnits(EStr str, std::string_view units, ESEncoding encoding = kESEUnicode);
// Leaves no text: only the mark of a two-byte encoding.
void Clear(EStr str, ESEncoding encoding);

// Puts `bytes` in the place of the `count` bytes at `position`.
void Splice(EStr str, size_t position, size_t count, std::string_view bytes);
inline void Append(EStr str, std::string_view bytes) { Splice(str, str->length, 0, bytes); }

// A new record that `fill` has been called on. It starts without even a buffer.
template <typename Fill>
EStr NewFilledBy(const Fill& fill) {
  return WithOwners<EStrOwner>([&](EStrOwner& str) {
    str.reset(static_cast<EStr>(ZSSureCalloc(1, sizeof(_EStrRec))));
    fill(str.get());
    return str.release();
  });
}

// Answers what `use` makes of a temporary copy in another encoding.
template <typename Use>
auto WithCopy(ConstEStr str, ESEncoding encoding, const Use& use) {
  return WithOwners<EStrOwner>([&](EStrOwner& copy) {
    copy.reset(EStrCopySetEncodingImpl(str, encoding));
    return use(copy.get());
  });
}

// The same for reading in `kESEUnicode`, which needs no copy of a record that is in it.
template <typename Use>
auto AsUnicode(ConstEStr str, const Use& use) {
  return IsUnicode(str) ? use(str) : WithCopy(str, kESEUnicode, use);
}

// Has `build` fill an empty record, and assigns that to `str`.
template <typename Build>
void Rebuild(EStr str, ESEncoding encoding, const Build& build) {
  WithOwners<EStrOwner>([&](EStrOwner& result) {
    result.reset(EStrNewImpl(nullptr, encoding));
    build(result.get());
    EStrAssign(str, result.get());
  });
}

}  // namespace estr
