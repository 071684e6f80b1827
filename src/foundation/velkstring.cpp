// The representation, the constructors and the iterators.
#include "foundation/velkstring.h"

#include <algorithm>

#include "foundation/velkstringportions.h"
#include "foundation/velkunicodedecoders.h"

namespace {

// For strings that are given no answerer.
class VELKStringQuestionAnswerer final : public Uncounted<VELKMemStorageAllocatorQuestionAnswerer> {
 public:
  VELKStringQuestionAnswerer() : Uncounted(nullptr, nullptr) {}

 private:
  void Suicide() override {}
};

VELKStringQuestionAnswerer DefaultStringAnswerer;

// Feeds stored bytes to a decoder until it gives a code point.
template <typename Chain, typename... States>
wchar_t DecodeOne(VELKMemStorage::const_iterator position, States... states) {
  wchar_t codePoint = 0;
  for (wchar_t* out = &codePoint; out == &codePoint; position.Increment(1)) {
    Chain::Encode(*position, VELKUnicodeClientData(states..., out));
  }
  return codePoint;
}

}  // namespace

void VELKStringSetDefaultAllocator(const VELKRefcountPointer<AllocatorBase>& allocator) {
  DefaultStringAnswerer.SetAllocator(allocator);
}

template <typename Unit>
void VELKString::Construct(const Unit* text, uint32_t count, Encoding encoding) {
  if (count == 0 && text == nullptr) return;  // A text of no units may be null.
  if (*text == 0) return;
  SetInfoWord(encoding == Encoding::UTF16 ? kUTF16Flag : 0);
  append(text, count);
}

VELKString::VELKString() : storage(&DefaultStringAnswerer) {}

VELKString::VELKString(const Answerer& answerer) : storage(answerer) {}

VELKString::VELKString(const unsigned short* text) : VELKString(text, StrLenW(text)) {}

VELKString::VELKString(const unsigned short* text, uint32_t count) : VELKString() {
  Construct(text, count, Encoding::UTF16);
}

VELKString::VELKString(const unsigned short* text, const Answerer& answerer) : storage(answerer) {
  Construct(text, StrLenW(text), Encoding::UTF16);
}

VELKString::VELKString(const char* text) : VELKString(text, StrLen(text, '\0')) {}

VELKString::VELKString(const char* text, uint32_t count) : VELKString() {
  Construct(text, count, Encoding::UTF8);
}

VELKString::VELKString(const wchar_t* text) : VELKString(text, StrLenUCS4(text)) {}

VELKString::VELKString(const wchar_t* text, uint32_t count) : VELKString() {
  Construct(text, count, Encoding::UTF8);
}

VELKString::VELKString(const const_iterator& first, const const_iterator& last) : VELKString() {
  append(first, last);
}

VELKString::VELKString(const const_iterator& first, const const_iterator& last,
                       const Answerer& answerer)
    : storage(answerer) {
  append(first, last);
}

uint32_t VELKString::GetInfoWord() const {
  uint32_t word = 0;
  if (storage.GetSize() > 0) storage.GetData(0, &word, kInfoWordSize);
  return word;
}

void VELKString::SetInfoWord(uint32_t word) {
  storage.OverWriteDataWithAppend(storage.begin(), &word, kInfoWordSize);
}

VELKString::Encoding VELKString::GetEncoding() const {
  return (GetInfoWord() & kUTF16Flag) != 0 ? Encoding::UTF16 : Encoding::UTF8;
}

void VELKString::SetLength(uint32_t newLength) {
  SetInfoWord((GetInfoWord() & ~kLengthMask) | newLength);
}

uint32_t VELKString::GetTextSize() const {
  return std::max(storage.GetSize(), kInfoWordSize) - kInfoWordSize;
}

void VELKString::ReserveAdditionalStorageSpace(uint32_t bytes) {
  storage.ReserveSpace(AddSizes(kInfoWordSize + GetTextSize(), bytes));
}

uint32_t VELKString::CalculateLength() const {
  return CountCodePoints(begin().position, GetTextSize(), GetEncoding()) & kLengthMask;
}

VELKString::iterator VELKString::begin() {
  iterator first(storage.begin(), this, 0);
  first.position.Increment(storage.GetSize() - GetTextSize());
  return first;
}

VELKString::const_iterator VELKString::begin() const {
  const_iterator first(storage.begin(), this, 0);
  first.position.Increment(storage.GetSize() - GetTextSize());
  return first;
}

VELKString::iterator VELKString::end() { return {storage.end(), this, size()}; }

VELKString::const_iterator VELKString::end() const { return {storage.end(), this, size()}; }

VELKString::const_iterator VELKString::cend() const { return end(); }

VELKString::const_iterator VELKString::At(uint32_t pos) const { return After(begin(), pos); }

VELKString::const_iterator VELKString::After(const_iterator first, uint32_t count) const {
  if (count >= size() - first.index) return end();
  first.Increment(count);
  return first;
}

wchar_t VELKString::CodePointAt(VELKMemStorage::const_iterator position, Encoding encoding) {
  using Output = VELKUnicodeIteratorOutputEncoder<wchar_t>;
  if (encoding == Encoding::UTF8) {
    return DecodeOne<VELKUnicodeUTF8ToUCS4Encoder<Output>>(position, VELKUnicodeUTF8State());
  }
  return DecodeOne<StoredUTF16Decoder<Output>>(position, VELKUnicodeBytePairState(),
                                               VELKUnicodeUTF16State());
}

uint32_t VELKString::CodePointSizeAt(const VELKMemStorage::const_iterator& position,
                                     Encoding encoding) {
  if (encoding == Encoding::UTF8) return VELKUnicodeUTF8InterpretFirstByte(*position);
  return CodePointAt(position, encoding) < kFirstSupplementary ? kStoredUnitSize
                                                               : 2 * kStoredUnitSize;
}
