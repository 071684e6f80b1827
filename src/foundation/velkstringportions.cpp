#include "foundation/velkstringportions.h"

#include <span>

#include "foundation/velkunicodeencoders.h"

namespace {

using Encoding = VELKString::Encoding;
using Output = VELKUnicodeIteratorOutputEncoder<unsigned char>;
using ToUTF8 = VELKUnicodeUCS4ToUTF8Encoder<Output>;
using UTF8ToStoredUTF16 =
    VELKUnicodeUTF8ToUCS4Encoder<VELKUnicodeUCS4ToUTF16Encoder_IgnoresBadInput<
        VELKUnicodeUnitToBytesEncoder<Output, std::endian::native>>>;

// Answers the units read. Room only shrinks when a code point is written, so the conversion never
// stops inside one.
template <typename Chain, typename Unit, typename... States>
uint32_t ConvertPiece(VELKString::TempBuffer buffer, uint32_t& written, std::span<const Unit> piece,
                      States&&... states) {
  const Unit* source = piece.data();
  unsigned char* destination = buffer.bytes + written;
  VELKUnicodeConvert<Chain>(source, source + piece.size(), destination, buffer.bytes + buffer.size,
                            states...);
  written = static_cast<uint32_t>(destination - buffer.bytes);
  return static_cast<uint32_t>(source - piece.data());
}

// Answers whether text is left.
template <typename Chain, typename... States>
bool ConvertStored(VELKString::TempBuffer buffer, uint32_t& written,
                   VELKMemStorage::const_iterator& from, const VELKMemStorage::const_iterator& to,
                   States... states) {
  written = 0;
  for (auto piece = from.PieceUpTo(to); !piece.empty(); piece = from.PieceUpTo(to)) {
    const uint32_t read = ConvertPiece<Chain>(buffer, written, piece, states...);
    from.Increment(read);
    if (read < piece.size()) return true;
  }
  return false;
}

}  // namespace

bool VELKString::ConvertPortionToUTF8(TempBuffer buffer, uint32_t& written,
                                      VELKMemStorage::const_iterator& from,
                                      const VELKMemStorage::const_iterator& to, uint32_t& count) {
  const bool more = ConvertStored<StoredUTF16Decoder<ToUTF8>>(
      buffer, written, from, to, VELKUnicodeBytePairState(), VELKUnicodeUTF16State());
  count = CountCodePoints(buffer.bytes, written, Encoding::UTF8);
  return more;
}

bool VELKString::ConvertPortionToUTF16(TempBuffer buffer, uint32_t& written,
                                       VELKMemStorage::const_iterator& from,
                                       const VELKMemStorage::const_iterator& to, uint32_t& count) {
  const bool more =
      ConvertStored<UTF8ToStoredUTF16>(buffer, written, from, to, VELKUnicodeUTF8State());
  count = CountCodePoints(buffer.bytes, written, Encoding::UTF16);
  return more;
}

bool VELKString::ConvertPortionToUTF8(TempBuffer buffer, uint32_t& written,
                                      const unsigned short* text, uint32_t units,
                                      uint32_t& consumed, uint32_t& count) {
  written = 0;
  consumed = ConvertPiece<VELKUnicodeUTF16ToUCS4Encoder<ToUTF8>>(
      buffer, written, std::span(text, units), VELKUnicodeUTF16State());
  count = CountCodePoints(buffer.bytes, written, Encoding::UTF8);
  return consumed < units;
}

bool VELKString::ConvertPortionToUTF16(TempBuffer buffer, uint32_t& written, const char* text,
                                       uint32_t units, uint32_t& consumed, uint32_t& count) {
  const std::span bytes(reinterpret_cast<const unsigned char*>(text), units);
  written = 0;
  consumed = ConvertPiece<UTF8ToStoredUTF16>(buffer, written, bytes, VELKUnicodeUTF8State());
  count = CountCodePoints(buffer.bytes, written, Encoding::UTF16);
  return consumed < units;
}

bool VELKStringPortions::Next() {
  if (!more) return false;
  const VELKString::TempBuffer buffer{bytes, kPortionSize};
  more = target == Encoding::UTF8
             ? VELKString::ConvertPortionToUTF8(buffer, size, from, to, codePoints)
             : VELKString::ConvertPortionToUTF16(buffer, size, from, to, codePoints);
  return true;
}
