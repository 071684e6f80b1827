/*
 * Converts text between UTF-16 in the machine's byte order and byte encodings. PDFDocEncoding goes
 * through a table built at compile time, and the others through GLib's iconv wrapper. Both ways
 * replace what they cannot convert and clear the exact flag, which is how BestEncoding tells
 * whether an encoding holds a text. Units in a given byte order pass through UnitsFromBytes and
 * BytesFromUnits.
 */
#include "host/Encodings.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "host/GlibOwners.h"
#include "host/Tables.h"

namespace host {
namespace {

constexpr char kMissingByte = '?';
constexpr char16_t kMissingUnit = u'\uFFFD';

// The character of each byte in PDFDocEncoding, which departs from Latin-1 in these runs.
constexpr auto kPDFDocCharacters = [] {
  std::array<char16_t, 256> characters = {};
  for (size_t byte = 0; byte < characters.size(); ++byte) {
    characters[byte] = static_cast<char16_t>(byte);
  }
  // Eight characters fill 0x18 to 0x1F, and the next run fills 0x80 to 0x9E.
  std::ranges::copy(std::u16string_view(u"˘ˇˆ˙˝˛˚˜"), &characters[0x18]);
  std::ranges::copy(std::u16string_view(u"•†‡…—–ƒ⁄‹›−‰„“”‘’‚™ﬁﬂŁŒŠŸŽıłœšž"), &characters[0x80]);
  characters[0xA0] = u'€';
  // These bytes stand for no character, so decoding them is inexact.
  characters[0x7F] = characters[0x9F] = characters[0xAD] = kMissingUnit;
  return characters;
}();

Converted<std::string> EncodePDFDoc(std::u16string_view units) {
  Converted<std::string> result;
  for (const char16_t unit : units) {
    const auto* found = std::ranges::find(kPDFDocCharacters, unit);
    // U+FFFD is in the table only as a marker. Without the second test it would be found at 0x7F
    // and encoded as that byte.
    const bool known = found != kPDFDocCharacters.end() && unit != kMissingUnit;
    result.string += known ? static_cast<char>(found - kPDFDocCharacters.begin()) : kMissingByte;
    result.exact &= known;
  }
  return result;
}

Converted<std::u16string> DecodePDFDoc(std::string_view bytes) {
  std::u16string units;
  // The byte must be unsigned, or values from 0x80 up could become negative indexes.
  for (const unsigned char byte : bytes) units += kPDFDocCharacters[byte];
  const bool exact = units.find(kMissingUnit) == std::u16string::npos;
  return {std::move(units), exact};
}

// The byte order is named because plain UTF-16 may bring a byte order mark into the result.
constexpr const char* kUnitsCharset =
    std::endian::native == std::endian::big ? "UTF-16BE" : "UTF-16LE";

const char* Charset(ZSHostEncoding encoding) {
  switch (encoding) {
    case kZSEncodingShiftJIS:
      return "CP932";  // The variant that keeps the backslash and the tilde.
    case kZSEncodingUTF8:
      return "UTF-8";
    case kZSEncodingWinANSI:
      return "CP1252";
    default:
      throw Raised{kErrBadArgument};
  }
}

// Each element of the source at which the conversion is stuck gives one `substitute`.
template <typename To, typename From>
Converted<std::basic_string<To>> Transcode(std::basic_string_view<From> source, const char* from,
                                           const char* to, To substitute) {
  const std::unique_ptr<_GIConv, FreedBy<g_iconv_close>> converter(g_iconv_open(to, from));
  // A failed open is reported as -1, not as null.
  if (reinterpret_cast<intptr_t>(converter.get()) == -1) {
    Fatal(std::string("the C library cannot convert from ") + from + " to " + to);
  }

  Converted<std::basic_string<To>> result;
  auto* unread = reinterpret_cast<char*>(const_cast<From*>(source.data()));
  gsize unreadSize = source.size() * sizeof(From);
  while (unreadSize > 0) {
    std::array<To, 1024> chunk;
    auto* end = reinterpret_cast<char*>(chunk.data());
    gsize room = sizeof chunk;
    // E2BIG only says that the chunk is full, so the next round goes on with an empty one. Any
    // other error means that the input at `unread` is invalid or cut short.
    const bool stuck =
        g_iconv(converter.get(), &unread, &unreadSize, &end, &room) == G_MAXSIZE && errno != E2BIG;
    // What was converted before the error is kept. With 2040 of 2048 bytes still free, 4 units are
    // appended.
    result.string.append(chunk.data(), chunk.size() - room / sizeof(To));
    if (!stuck) continue;
    result.string += substitute;
    result.exact = false;
    // Skipping a single element lets the conversion resume as early as possible. A character
    // outside the BMP is two units, so in CP1252 it becomes two question marks.
    unread += sizeof(From);
    unreadSize -= sizeof(From);
  }
  return result;
}

char16_t InOrder(char16_t unit, std::endian order) {
  // Swapping is its own inverse, so this serves for reading and for writing.
  return order == std::endian::native ? unit : GUINT16_SWAP_LE_BE(unit);
}

}  // namespace

Converted<std::string> Encode(std::u16string_view units, ZSHostEncoding encoding) {
  if (encoding == kZSEncodingPDFDoc) return EncodePDFDoc(units);
  return Transcode(units, kUnitsCharset, Charset(encoding), kMissingByte);
}

Converted<std::u16string> Decode(std::string_view bytes, ZSHostEncoding encoding) {
  if (encoding == kZSEncodingPDFDoc) return DecodePDFDoc(bytes);
  return Transcode(bytes, Charset(encoding), kUnitsCharset, kMissingUnit);
}

std::u16string UnitsFromBytes(std::string_view bytes, std::endian order) {
  std::u16string units(bytes.size() / sizeof(char16_t), u'\0');
  // Copied rather than cast, since the bytes need not be aligned for 16-bit units.
  bytes.copy(reinterpret_cast<char*>(units.data()), units.size() * sizeof(char16_t));
  for (char16_t& unit : units) unit = InOrder(unit, order);
  return units;
}

std::string BytesFromUnits(std::u16string_view units, std::endian order) {
  std::string bytes;
  for (const char16_t unit : units) {
    const auto pair = std::bit_cast<std::array<char, 2>>(InOrder(unit, order));
    bytes.append(pair.data(), pair.size());
  }
  return bytes;
}

ZSHostEncoding BestEncoding(std::u16string_view units, ZSHostEncoding preferred) {
  for (const ZSHostEncoding encoding : {preferred, kZSEncodingPDFDoc, kZSEncodingShiftJIS}) {
    // An empty text fits the preferred encoding. An unknown preferred encoding raises here instead
    // of being passed over.
    if (Encode(units, encoding).exact) return encoding;
  }
  return kZSEncodingUTF8;
}

std::string_view SizedBytes(const void* bytes, int32_t size) {
  // Converted to size_t, a negative size would become a huge length.
  if (size < 0) throw Raised{kErrBadArgument};
  return {static_cast<const char*>(bytes), static_cast<size_t>(size)};
}

}  // namespace host
