#include "foundation/velkstringinsertion.h"

#include <algorithm>

namespace {

// Calls `use(run, units)` for each stretch of well-formed text.
template <typename Unit, typename Use>
void ForEachWellFormedRun(const Unit* text, const Unit* end, const Use& use) {
  while (text < end) {
    const Unit* const run = text;
    while (text < end) {
      const uint32_t units = WellFormedLength(text, end);
      if (units == 0) break;
      text += units;
    }
    if (text > run) use(run, static_cast<uint32_t>(text - run));
    if (text < end) ++text;
  }
}

// Calls `use(portion, bytes, codePoints)` for each portion of the converted text.
template <typename Unit, typename Use>
void ForEachPortion(const Unit* text, uint32_t units,
                    bool (*convert)(VELKString::TempBuffer, uint32_t&, const Unit*, uint32_t,
                                    uint32_t&, uint32_t&),
                    const Use& use) {
  unsigned char portion[kPortionSize];
  for (uint32_t consumed = 0; units > 0; text += consumed, units -= consumed) {
    uint32_t bytes = 0;
    uint32_t codePoints = 0;
    convert({portion, kPortionSize}, bytes, text, units, consumed, codePoints);
    use(portion, bytes, codePoints);
  }
}

}  // namespace

VELKString::Insertion::Insertion(VELKString& target, const const_iterator& place, uint32_t sizeHint)
    : target(target),
      encoding(target.GetEncoding()),
      hadInfoWord(target.storage.GetSize() > 0),
      oldTextSize(target.GetTextSize()),
      start(hadInfoWord ? place.position.GetArrayOffset() : kInfoWordSize),
      newLength(target.size()) {
  target.ReserveAdditionalStorageSpace(sizeHint);
  if (!hadInfoWord) target.SetInfoWord(0);
}

// A storage that has been written to is private, so none of this needs memory.
VELKString::Insertion::~Insertion() {
  if (committed) return;
  if (!hadInfoWord) {
    target.storage.Truncate(0);
  } else if (BytesWritten() > 0) {
    target.storage.RemoveData(PositionAfter(0), PositionAfter(BytesWritten()));
  }
}

VELKString& VELKString::Insertion::Commit() {
  if (newLength != target.size()) target.SetLength(newLength);
  committed = true;
  return target;
}

VELKString::Insertion& VELKString::Insertion::WriteUTF8(const char* text, uint32_t units) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  ForEachWellFormedRun(bytes, bytes + units, [&](const unsigned char* run, uint32_t runUnits) {
    if (encoding == Encoding::UTF8) return Write(run, runUnits);
    ForEachPortion(text + (run - bytes), runUnits, ConvertPortionToUTF16,
                   [this](auto... portion) { this->Write(portion...); });
  });
  return *this;
}

VELKString::Insertion& VELKString::Insertion::WriteUTF16(const unsigned short* text,
                                                         uint32_t units) {
  ForEachWellFormedRun(text, text + units, [this](const unsigned short* run, uint32_t runUnits) {
    if (encoding == Encoding::UTF16) return Write(run, runUnits * kStoredUnitSize);
    ForEachPortion(run, runUnits, ConvertPortionToUTF8,
                   [this](auto... portion) { this->Write(portion...); });
  });
  return *this;
}

template <typename Unit>
VELKString::Insertion& VELKString::Insertion::WriteCopies(uint32_t count, wchar_t character,
                                                          Encoder<wchar_t, Unit> encode) {
  Unit portion[kPortionSize / sizeof(Unit)];
  const wchar_t* source = &character;
  Unit* filled = portion;
  VELKUnicodeNoState state;
  encode(source, source + 1, filled, std::end(portion), state);
  const auto units = static_cast<uint32_t>(filled - portion);
  const uint32_t bytes = units * uint32_t{sizeof(Unit)};
  if (bytes == 0) return *this;

  Lengthen(count);
  if (count > UINT32_MAX / bytes) throw VELKMemoryException();
  target.ReserveAdditionalStorageSpace(count * bytes);
  const uint32_t perPortion = std::min(count, kPortionSize / bytes);
  for (uint32_t copy = 1; copy < perPortion; ++copy) filled = std::copy_n(portion, units, filled);
  while (count > 0) {
    const uint32_t copies = std::min(count, perPortion);
    Write(portion, copies * bytes, 0);
    count -= copies;
  }
  return *this;
}

VELKString::Insertion& VELKString::Insertion::WriteRepeated(uint32_t count, wchar_t character) {
  return encoding == Encoding::UTF8 ? WriteCopies(count, character, VELKUnicodeConvertUCS4ToUTF8)
                                    : WriteCopies(count, character, VELKUnicodeConvertUCS4ToUTF16);
}

VELKString::Insertion& VELKString::Insertion::WriteRange(const const_iterator& first,
                                                         const const_iterator& last) {
  if (first == last) return *this;
  if (first.string->GetEncoding() == encoding) {
    Lengthen(last.index - first.index);
    if (AtEnd()) {
      target.storage.AppendData(first.position, last.position);
    } else {
      target.storage.InsertData(PositionAfter(BytesWritten()), first.position, last.position);
    }
    return *this;
  }
  for (VELKStringPortions portion(first.position, last.position, encoding); portion.Next();) {
    Write(portion.Bytes(), portion.Size(), portion.CodePoints());
  }
  return *this;
}

void VELKString::Insertion::Write(const void* text, uint32_t bytes) {
  Write(text, bytes, CountCodePoints(static_cast<const unsigned char*>(text), bytes, encoding));
}

void VELKString::Insertion::Write(const void* text, uint32_t bytes, uint32_t count) {
  Lengthen(count);
  if (AtEnd()) {
    target.storage.AppendData(text, bytes);
  } else {
    target.storage.InsertData(PositionAfter(BytesWritten()), text, bytes);
  }
}

void VELKString::Insertion::Lengthen(uint32_t count) {
  if (count > kLengthMask - newLength) throw VELKMemoryException();
  newLength += count;
}

VELKMemStorage::iterator VELKString::Insertion::PositionAfter(uint32_t bytes) const {
  VELKMemStorage::iterator position = target.storage.begin();
  position.Increment(start + bytes);
  return position;
}
