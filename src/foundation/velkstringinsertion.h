// Inside `VELKString`: the one way in which text is added.
#pragma once

#include "foundation/velkstring.h"
#include "foundation/velkstringportions.h"
#include "foundation/velkunicode.h"

// Adds text at one place of a string, all or nothing: what was written is taken out again unless
// `Commit` is reached.
class VELKString::Insertion {
 public:
  template <typename Source, typename Unit>
  using Encoder = VELKUnicodeConverter<Source, Unit, VELKUnicodeNoState>*;

  // Reserves `sizeHint` bytes, and gives the string an info word if it has none.
  Insertion(VELKString& target, const const_iterator& place, uint32_t sizeHint);
  ~Insertion();
  Insertion(const Insertion&) = delete;
  Insertion& operator=(const Insertion&) = delete;

  // Both leave out what is malformed.
  Insertion& WriteUTF8(const char* text, uint32_t units);
  Insertion& WriteUTF16(const unsigned short* text, uint32_t units);

  // For text in which each unit is a code point.
  template <typename Source>
  Insertion& WriteCodePoints(const Source* text, uint32_t units,
                             Encoder<Source, unsigned char> toUTF8,
                             Encoder<Source, unsigned short> toUTF16) {
    return encoding == Encoding::UTF8 ? WriteEncoded(text, text + units, toUTF8)
                                      : WriteEncoded(text, text + units, toUTF16);
  }

  Insertion& WriteRepeated(uint32_t count, wchar_t character);

  // The range must lie in a storage that something other than the target keeps alive.
  Insertion& WriteRange(const const_iterator& first, const const_iterator& last);

  VELKString& Commit();

 private:
  template <typename Source, typename Unit>
  Insertion& WriteEncoded(const Source* text, const Source* end, Encoder<Source, Unit> encode) {
    Unit portion[kPortionSize / sizeof(Unit)];
    VELKUnicodeNoState state;
    while (text < end) {
      Unit* filled = portion;
      encode(text, end, filled, std::end(portion), state);
      Write(portion, static_cast<uint32_t>(filled - portion) * uint32_t{sizeof(Unit)});
    }
    return *this;
  }

  template <typename Unit>
  Insertion& WriteCopies(uint32_t count, wchar_t character, Encoder<wchar_t, Unit> encode);

  // Whole code points, in the target's encoding.
  void Write(const void* text, uint32_t bytes);
  void Write(const void* text, uint32_t bytes, uint32_t count);
  void Lengthen(uint32_t count);
  bool AtEnd() const { return start == kInfoWordSize + oldTextSize; }
  uint32_t BytesWritten() const { return target.GetTextSize() - oldTextSize; }
  VELKMemStorage::iterator PositionAfter(uint32_t bytes) const;

  VELKString& target;
  const Encoding encoding;
  const bool hadInfoWord;
  const uint32_t oldTextSize;
  const uint32_t start;  // In the storage.
  uint32_t newLength;
  bool committed = false;
};
