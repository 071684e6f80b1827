// Appending, assigning, inserting, erasing and substrings.
#include "foundation/velkstring.h"
#include "foundation/velkstringinsertion.h"

VELKString& VELKString::appendUTF8(const char* text, uint32_t count) {
  if (count == 0) return *this;
  return Insertion(*this, cend(), count).WriteUTF8(text, count).Commit();
}

VELKString& VELKString::appendUTF16(const unsigned short* text, uint32_t count) {
  if (count == 0) return *this;
  return Insertion(*this, cend(), count).WriteUTF16(text, count).Commit();
}

VELKString& VELKString::appendUCS2(const unsigned short* text, uint32_t count) {
  if (count == 0) return *this;
  return Insertion(*this, cend(), count)
      .WriteCodePoints(text, count, VELKUnicodeConvertUCS2ToUTF8,
                       VELKUnicodeConvertUCS2ToUTF16_IgnoresBadInput)
      .Commit();
}

VELKString& VELKString::appendUCS4(const wchar_t* text, uint32_t count) {
  if (count == 0) return *this;
  return Insertion(*this, cend(), count)
      .WriteCodePoints(text, count, VELKUnicodeConvertUCS4ToUTF8_IgnoresBadInput,
                       VELKUnicodeConvertUCS4ToUTF16_IgnoresBadInput)
      .Commit();
}

VELKString& VELKString::appendNoEncoding(const char* text, uint32_t count) {
  if (count == 0) return *this;
  return Insertion(*this, cend(), count)
      .WriteCodePoints(reinterpret_cast<const unsigned char*>(text), count,
                       VELKUnicodeConvertNoEncodingToUTF8, VELKUnicodeConvertNoEncodingToUTF16)
      .Commit();
}

VELKString& VELKString::append(uint32_t count, wchar_t character) {
  return count == 0 ? *this : insert(npos, count, character);
}

VELKString& VELKString::append(const const_iterator& first, const const_iterator& last) {
  return first == last ? *this : InsertRange(cend(), first, last);
}

VELKString& VELKString::append(const VELKString& other) {
  return append(other.begin(), other.end());
}

VELKString VELKString::Erased() const {
  return size() == 0 ? *this : VELKString(storage.GetAnswerer());
}

VELKString& VELKString::assign(const unsigned short* text, uint32_t count) {
  return *this = Erased().append(text, count);
}

VELKString& VELKString::assign(uint32_t count, wchar_t character) {
  return *this = Erased().append(count, character);
}

VELKString& VELKString::InsertRange(const const_iterator& place, const const_iterator& first,
                                    const const_iterator& last) {
  // If the range is this string's own, the share sends the writing to a copy.
  const VELKMemStorage source = first.string->storage;
  return Insertion(*this, place, last.index - first.index).WriteRange(first, last).Commit();
}

VELKString& VELKString::insert(uint32_t pos, const VELKString& other, uint32_t otherPos,
                               uint32_t count) {
  const const_iterator first = other.At(otherPos);
  return InsertRange(At(pos), first, other.After(first, count));
}

VELKString& VELKString::insert(const iterator& pos, const const_iterator& first,
                               const const_iterator& last) {
  return InsertRange(pos, first, last);
}

VELKString& VELKString::insert(uint32_t pos, const unsigned short* text, uint32_t count) {
  return Insertion(*this, At(pos), count).WriteUTF16(text, count).Commit();
}

VELKString& VELKString::insert(uint32_t pos, const unsigned short* text) {
  return *text == 0 ? *this : insert(pos, text, StrLenW(text));
}

VELKString& VELKString::insert(uint32_t pos, uint32_t count, wchar_t character) {
  return Insertion(*this, At(pos), count).WriteRepeated(count, character).Commit();
}

VELKString& VELKString::insert(const iterator& pos, uint32_t count, wchar_t character) {
  return Insertion(*this, pos, count).WriteRepeated(count, character).Commit();
}

VELKString::iterator VELKString::erase() {
  *this = Erased();
  return end();
}

VELKString::iterator VELKString::erase(const iterator& first, const iterator& last) {
  const uint32_t newLength = size() - (last.index - first.index);
  if (newLength == 0) return erase();

  const uint32_t offset = first.position.GetArrayOffset();
  storage.RemoveData(first.position, last.position);
  SetLength(newLength);
  iterator place(storage.begin(), this, first.index);
  place.position.Increment(offset);
  return place;
}

VELKString VELKString::substr(uint32_t pos, uint32_t count) const {
  const const_iterator first = At(pos);
  return substr(first, After(first, count));
}

VELKString VELKString::substr(const const_iterator& first, const const_iterator& last) const {
  return {first, last, storage.GetAnswerer()};
}
