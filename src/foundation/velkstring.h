// The foundation library's Unicode string.
//
// Its storage holds an info word (the encoding and the length) and then the text, in UTF-8 or
// UTF-16, or nothing at all. Copies share the storage until one of them writes. Positions and
// lengths count code points, and one that reaches past the end stops there.
//
// A write that runs out of memory throws `VELKMemoryException` and leaves the text as it was. Any
// write makes the string's iterators invalid; a range of the string itself may be its source.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>

#include "common/Lookup2.h"
#include "foundation/velkmemstorage.h"
#include "foundation/velkunicodeutil.h"

class VELKString {
 public:
  enum class Encoding : uint32_t { UTF8 = 0, UTF16 = 1 };

  template <typename Position>
  class Iterator;
  using iterator = Iterator<VELKMemStorage::iterator>;
  using const_iterator = Iterator<VELKMemStorage::const_iterator>;
  using Answerer = VELKRefcountPointer<VELKMemStorageQuestionAnswerer>;

  static constexpr uint32_t npos = UINT32_MAX;

  // 16-bit text is UTF-16 and gives a UTF-16 string. Bytes are Latin-1, and give a UTF-8 string
  // like all the rest. A text that begins with 0 is empty, whatever its count.
  VELKString();
  explicit VELKString(const Answerer& answerer);
  explicit VELKString(const unsigned short* text);
  VELKString(const unsigned short* text, uint32_t count);
  VELKString(const unsigned short* text, const Answerer& answerer);
  explicit VELKString(const char* text);
  VELKString(const char* text, uint32_t count);
  explicit VELKString(const wchar_t* text);
  VELKString(const wchar_t* text, uint32_t count);
  VELKString(const const_iterator& first, const const_iterator& last);
  VELKString(const const_iterator& first, const const_iterator& last, const Answerer& answerer);

  uint32_t size() const { return GetInfoWord() & kLengthMask; }
  uint32_t length() const { return size(); }

  // The writing forms first make the storage private.
  iterator begin();
  iterator end();
  const_iterator begin() const;
  const_iterator end() const;

  // Appending converts to the string's encoding, which is UTF-8 if nothing is stored yet. Malformed
  // UTF-8 and UTF-16 sequences are dropped, and so are code points that the encoding cannot hold.
  // `count` is in units of the source. Only `appendUCS2` takes each 16-bit unit as a code point;
  // the other forms of 16-bit text are UTF-16.
  VELKString& appendUTF8(const char* text, uint32_t count);
  VELKString& appendUTF16(const unsigned short* text, uint32_t count);
  VELKString& appendUCS2(const unsigned short* text, uint32_t count);
  VELKString& appendUCS4(const wchar_t* text, uint32_t count);
  VELKString& appendNoEncoding(const char* text, uint32_t count);
  VELKString& append(uint32_t count, wchar_t character);
  VELKString& append(const const_iterator& first, const const_iterator& last);
  VELKString& append(const VELKString& other);

  VELKString& appendUTF8(const char* text) { return appendUTF8(text, StrLen(text, '\0')); }
  VELKString& appendUTF16(const unsigned short* text) { return appendUTF16(text, StrLenW(text)); }
  VELKString& appendUCS2(const unsigned short* text) { return appendUCS2(text, StrLenW(text)); }
  VELKString& appendUCS4(const wchar_t* text) { return appendUCS4(text, StrLenUCS4(text)); }
  VELKString& appendNoEncoding(const char* text) {
    return appendNoEncoding(text, StrLen(text, '\0'));
  }
  VELKString& append(const unsigned short* text, uint32_t count) {
    return appendUTF16(text, count);
  }
  VELKString& append(const unsigned short* text) { return appendUTF16(text); }
  VELKString& append(const wchar_t* text, uint32_t count) { return appendUCS4(text, count); }
  VELKString& append(const wchar_t* text) { return appendUCS4(text); }
  VELKString& append(const char* text, uint32_t count) { return appendNoEncoding(text, count); }
  VELKString& append(const char* text) { return appendNoEncoding(text); }

  // Another string brings its encoding and its answerer. The other forms erase and append.
  VELKString& assign(const VELKString& other) { return *this = other; }
  VELKString& assign(const unsigned short* text, uint32_t count);
  VELKString& assign(const unsigned short* text) { return assign(text, StrLenW(text)); }
  VELKString& assign(uint32_t count, wchar_t character);
  VELKString& operator=(const unsigned short* text) { return assign(text); }

  // Here 16-bit text is UTF-16.
  VELKString& insert(uint32_t pos, const VELKString& other, uint32_t otherPos, uint32_t count);
  VELKString& insert(uint32_t pos, const unsigned short* text, uint32_t count);
  VELKString& insert(uint32_t pos, const unsigned short* text);
  VELKString& insert(uint32_t pos, uint32_t count, wchar_t character);
  VELKString& insert(const iterator& pos, uint32_t count, wchar_t character);
  VELKString& insert(const iterator& pos, const const_iterator& first, const const_iterator& last);

  // A string that loses all its text also forgets its encoding.
  iterator erase();
  iterator erase(const iterator& first, const iterator& last);

  // The result is in UTF-8, on this string's answerer.
  VELKString substr(uint32_t pos, uint32_t count) const;
  VELKString substr(const const_iterator& first, const const_iterator& last) const;

  // The order is that of the code points, in any encoding. Bytes are UTF-8 here, and 16-bit text is
  // UTF-16.
  int32_t compare(const VELKString& other) const;
  int32_t compare(uint32_t pos, uint32_t count, const VELKString& other, uint32_t otherPos,
                  uint32_t otherCount) const;
  int32_t compare(const wchar_t* text) const;
  int32_t compare(const unsigned short* text) const;
  int32_t compare(const char* text) const;
  bool operator==(const VELKString& other) const { return compare(other) == 0; }
  std::weak_ordering operator<=>(const VELKString& other) const { return compare(other) <=> 0; }

  // These answer `npos`, or `end()`, when there is no match. An empty string is found at `pos`.
  uint32_t find(unsigned short character, uint32_t pos) const;
  uint32_t find(const VELKString& other, uint32_t pos) const;
  const_iterator findex(wchar_t character, const const_iterator& from) const;
  const_iterator findex(wchar_t character, uint32_t pos) const;

  // Hashes the info word without its encoding, then the text in UTF-8. Answers 0, without a call,
  // when nothing is stored.
  uint32_t hash(HashCallback callback, void* context) const;
  uint32_t VELKHash() const;

  void AppendToSTLWString(std::wstring& out) const;
  std::wstring GetSTLWString() const;
  // In UTF-8.
  std::string GetSTLString() const;
  // The low eight bits of each code point.
  std::string GetTruncatedSTLString() const;

  // These store whole code points, and answer whether all were stored. A conversion needs more room
  // than it fills; `GetMaxUTF8Len` and `GetMaxUTF16Len` bytes are always enough.
  bool GetUTF8Data(unsigned char* buffer, uint32_t capacity, uint32_t& written) const;
  bool GetUTF16Data(unsigned char* buffer, uint32_t capacity, uint32_t& written) const;
  uint32_t GetMaxUTF8Len() const;
  uint32_t GetMaxUTF16Len() const;

  // The representation. The info word reads as 0 when nothing is stored.
  uint32_t GetInfoWord() const;
  void SetInfoWord(uint32_t word);
  Encoding GetEncoding() const;
  void ReserveAdditionalStorageSpace(uint32_t bytes);
  // Counts the stored code points afresh.
  uint32_t CalculateLength() const;

  // Room for a portion of converted text, at any alignment.
  struct TempBuffer {
    unsigned char* bytes;
    uint32_t size;
  };

  // These convert from the other encoding until the buffer is full, and answer whether text is
  // left. The buffer gets `written` bytes that hold `count` code points.
  static bool ConvertPortionToUTF8(TempBuffer buffer, uint32_t& written,
                                   VELKMemStorage::const_iterator& from,
                                   const VELKMemStorage::const_iterator& to, uint32_t& count);
  static bool ConvertPortionToUTF16(TempBuffer buffer, uint32_t& written,
                                    VELKMemStorage::const_iterator& from,
                                    const VELKMemStorage::const_iterator& to, uint32_t& count);
  static bool ConvertPortionToUTF8(TempBuffer buffer, uint32_t& written, const unsigned short* text,
                                   uint32_t units, uint32_t& consumed, uint32_t& count);
  static bool ConvertPortionToUTF16(TempBuffer buffer, uint32_t& written, const char* text,
                                    uint32_t units, uint32_t& consumed, uint32_t& count);

 private:
  class Insertion;

  static constexpr uint32_t kInfoWordSize = sizeof(uint32_t);
  static constexpr uint32_t kUTF16Flag = 1U << 31;
  static constexpr uint32_t kLengthMask = (1U << 30) - 1;

  static wchar_t CodePointAt(VELKMemStorage::const_iterator position, Encoding encoding);
  static uint32_t CodePointSizeAt(const VELKMemStorage::const_iterator& position,
                                  Encoding encoding);

  template <typename Unit>
  void Construct(const Unit* text, uint32_t count, Encoding encoding);
  void SetLength(uint32_t newLength);
  uint32_t GetTextSize() const;
  uint32_t GetMaxSizeIn(Encoding encoding, uint32_t bytesPerCodePoint) const;
  bool GetDataIn(Encoding encoding, TempBuffer buffer, uint32_t& written) const;
  const_iterator cend() const;
  const_iterator At(uint32_t pos) const;
  // The end of the `count` code points from `first`.
  const_iterator After(const_iterator first, uint32_t count) const;
  // What `erase()` would leave.
  VELKString Erased() const;
  VELKString& InsertRange(const const_iterator& place, const const_iterator& first,
                          const const_iterator& last);
  // For a UTF-8 string, against the text of a UTF-16 string.
  int32_t CompareWithUTF16(const VELKString& other) const;

  VELKMemStorage storage;
};

// Walks code points. It holds no share of the text, and must not outlive its string.
template <typename Position>
class VELKString::Iterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = wchar_t;
  using difference_type = int32_t;
  using pointer = void;
  using reference = wchar_t;

  Iterator() = default;

  template <std::convertible_to<Position> Other>
  Iterator(const Iterator<Other>& other)
      : position(other.position), string(other.string), index(other.index) {}

  uint32_t GetIndex() const { return index; }
  bool operator==(const Iterator& other) const { return index == other.index; }
  wchar_t operator*() const { return CodePointAt(position, string->GetEncoding()); }

  void Increment(uint32_t count) {
    const Encoding encoding = string->GetEncoding();
    for (index += count; count > 0; --count) InnerIncrementOnce(encoding);
  }

  Iterator& operator++() {
    Increment(1);
    return *this;
  }

  Iterator operator++(int) {
    const Iterator before = *this;
    Increment(1);
    return before;
  }

 private:
  friend VELKString;
  template <typename>
  friend class Iterator;

  Iterator(const Position& position, const VELKString* string, uint32_t index)
      : position(position), string(string), index(index) {}

  void InnerIncrementOnce(Encoding encoding) {
    position.Increment(CodePointSizeAt(position, encoding));
  }

  Position position;
  const VELKString* string = nullptr;
  uint32_t index = 0;
};

// Strings that are given no answerer take their memory from this allocator. Until there is one they
// cannot store text.
void VELKStringSetDefaultAllocator(const VELKRefcountPointer<AllocatorBase>& allocator);
