// Storing, rewriting and comparing.
#include "foundation/velkurl.h"

#include <cstring>

#include "common/miURLUtils.h"
#include "foundation/velkexception.h"

namespace {

constexpr int32_t kLocalBufferSize = 300;

const char* Chars(const unsigned char* text) { return reinterpret_cast<const char*>(text); }

// Counts the terminator, as `GetLength` does: "abc" gives 4 and an empty text 1.
uint32_t TerminatedLength(const unsigned char* text) {
  return static_cast<uint32_t>(std::strlen(Chars(text)) + 1);
}

// `kVELKURLCompareRelation` has no entry here, because `CompareAdvanced` applies it to the result
// itself. Bits without an entry are dropped.
uint32_t ToCommonFlags(_VELKURLCompareFlags flags) {
  constexpr std::pair<_VELKURLCompareFlags, uint32_t> kFlags[] = {
      {kVELKURLCompareScheme, kCompareScheme},
      {kVELKURLCompareUser, kCompareUser},
      {kVELKURLComparePassword, kComparePassword},
      {kVELKURLCompareHost, kCompareHost},
      {kVELKURLComparePort, kComparePort},
      {kVELKURLComparePath, kComparePath},
      {kVELKURLCompareQuery, kCompareQuery},
      {kVELKURLCompareFoldUser, kCompareFoldUser},
      {kVELKURLCompareFoldPassword, kCompareFoldPassword},
      {kVELKURLCompareFoldPath, kCompareFoldPath},
      {kVELKURLCompareFoldQuery, kCompareFoldQuery}};
  uint32_t result = 0;
  for (const auto& [own, common] : kFlags) {
    if ((flags & own) != 0) result |= common;
  }
  return result;
}

// "First" is this URL and "second" the other, which holds only while `CompareAdvanced` passes its
// own text first.
VELKURLRelation FromCommonRelation(miUrlRelation relation) {
  switch (relation) {
    case kUrlsEqual:
      return VELKURLRelation::Equal;
    case kUrlsInSameDirectory:
      return VELKURLRelation::SameDirectory;
    case kUrlSecondBelowFirst:
      return VELKURLRelation::OtherIsBelow;
    case kUrlFirstBelowSecond:
      return VELKURLRelation::ThisIsBelow;
    default:
      return VELKURLRelation::Different;
  }
}

}  // namespace

// Changes the answerer that default-constructed URLs share, so it also concerns those that already
// exist.
void VELKURL::VELKURLSetDefaultAllocator(const VELKRefcountPointer<AllocatorBase>& allocator) {
  s_DefaultVELKURLAnswerer.SetAllocator(allocator);
}

VELKURL::VELKURL() : storage(&s_DefaultVELKURLAnswerer) {}

VELKURL::VELKURL(const Answerer& answerer) : storage(answerer->GetStorageAnswerer()) {}

VELKURL::VELKURL(const unsigned char* text) : VELKURL() { *this = text; }

VELKURL::VELKURL(const unsigned char* text, const Answerer& answerer) : VELKURL(answerer) {
  *this = text;
}

VELKURL& VELKURL::operator=(const unsigned char* text) {
  DestructiveCopyBufferToStorage(text);
  return *this;
}

// The order matters when `text` is the end of the URL's own. With "abcdef" stored and `text` at
// "def", truncating to 4 bytes first would cut off part of the source. Truncating afterwards
// removes what is left of a longer old text.
void VELKURL::DestructiveCopyBufferToStorage(const unsigned char* text) {
  const uint32_t length = TerminatedLength(text);
  storage.OverWriteDataWithAppend(storage.begin(), text, length);
  storage.Truncate(length);
}

VELKURL VELKURL::Blank(uint32_t length) const {
  VELKURL blank;
  blank.storage = VELKMemStorage(storage.GetAnswerer());
  blank.storage.SetLength(length);
  return blank;
}

unsigned char* VELKURL::GetCString() {
  return GetLength() > 0 ? storage.begin().WritablePiece(GetLength()).data() : m_sEmptyString;
}

const unsigned char* VELKURL::GetConstCString() const {
  return GetLength() > 0 ? storage.begin().Piece(GetLength()).data() : m_sEmptyString;
}

// Tries a local buffer first and calls `produce` a second time only when that is too small. The
// output never goes straight into this URL, since `produce` may be reading its text, and a failure
// must leave that text unchanged.
template <typename Produce>
void VELKURL::ReplaceText(const Produce& produce) {
  unsigned char local[kLocalBufferSize];
  int32_t size = kLocalBufferSize;
  YXFError error = kYXFSuccess;
  if (produce(reinterpret_cast<char*>(local), &size, &error)) {
    return DestructiveCopyBufferToStorage(local);
  }
  if (error != kYXFBufferTooSmall) ThrowExceptionFromNRCUErrorCode(error);

  // Relies on the failed call having left the size it needs, terminator included, in `size`.
  VELKURL result = Blank(size);
  if (!produce(reinterpret_cast<char*>(result.GetCString()), &size, &error)) {
    ThrowExceptionFromNRCUErrorCode(error);
  }
  // The block may be larger than the text written to it, so the length is taken from the
  // terminator.
  result.storage.Truncate(TerminatedLength(result.GetConstCString()));
  *this = result;
}

void VELKURL::MakeCanonical(_VELKURLCanonicalizeFlags /*flags*/) {
  if (!IsAbsolute()) throw VELKRuntimeException();
  // `output` stands for the buffer, size and error pointers that `ReplaceText` supplies. `Text()`
  // is fetched anew on each call.
  ReplaceText([&](auto... output) { return miCanonicalizeUrl(Text(), output...); });
}

// `base` may point into this URL's own text, because it is read only before the result is stored.
void VELKURL::MakeAbsolute(const unsigned char* base) {
  ReplaceText([&](auto... output) { return miCombineUrl(Chars(base), Text(), output...); });
}

void VELKURL::RemoveFragmentIfAny() {
  const size_t fragment = std::string_view(Text()).find('#');
  if (fragment == std::string_view::npos) return;
  GetCString()[fragment] = '\0';
  storage.Truncate(static_cast<uint32_t>(fragment + 1));
}

bool VELKURL::Compare(const VELKURL& other) const {
  // `kVELKURLCompareAll` covers the seven parts but sets neither a fold flag nor
  // `kVELKURLCompareRelation`, so URLs that are merely related count as different.
  return CompareAdvanced(other, kVELKURLCompareAll) == VELKURLRelation::Equal;
}

bool VELKURL::Compare(const unsigned char* other) const {
  return CompareAdvanced(other, kVELKURLCompareAll) == VELKURLRelation::Equal;
}

VELKURLRelation VELKURL::CompareAdvanced(const VELKURL& other, _VELKURLCompareFlags flags) const {
  // Equal storage words settle the answer without parsing, so this path throws nothing even for
  // text that `miCompareUrl` would reject.
  if (storage.GetWord() == other.storage.GetWord()) return VELKURLRelation::Equal;
  return CompareAdvanced(other.GetConstCString(), flags);
}

VELKURLRelation VELKURL::CompareAdvanced(const unsigned char* other,
                                         _VELKURLCompareFlags flags) const {
  YXFError error = kYXFSuccess;
  const miUrlRelation relation = miCompareUrl(Text(), Chars(other), ToCommonFlags(flags), &error);
  if (error != kYXFSuccess) ThrowExceptionFromNRCUErrorCode(error);
  // Two URLs in the same directory give `Different` under flags 0x007F, but `SameDirectory` under
  // 0x207F.
  const bool isWanted = relation == kUrlsEqual || (flags & kVELKURLCompareRelation) != 0;
  return isWanted ? FromCommonRelation(relation) : VELKURLRelation::Different;
}

// Any code without an exception of its own ends as `VELKRuntimeException`, including a buffer that
// is still too small on the second try in `ReplaceText`.
void VELKURL::ThrowExceptionFromNRCUErrorCode(YXFError error) const {
  if (error == kYXFNoMemory) throw VELKMemoryException();
  if (error == kYXFMalformedUrl) throw VELKInvalidURLException();
  throw VELKRuntimeException();
}
