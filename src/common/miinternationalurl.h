// Moves a URL between its escaped bytes and readable text.
//
// A converter works on counted strings and writes no terminator. `*length` is the capacity of the
// destination on entry, and on return what the whole result needs; as much as fits is stored. A
// null destination has no room, so it only measures. UTF-16 is counted in units, and is in the
// machine's byte order. Converters never raise.
//
// Flags:
//  - `spaceOnly`: escape nothing but spaces, "#" and a "%" that starts no escape.
//  - `keepAscii`: leave the escapes of bytes below 0x80 as they are.
//  - `strict`: refuse a "%" that starts no escape, instead of copying it.
#pragma once

#include <string_view>

#include "zolvane/encodings.h"

enum _t_ConvertURLErrorCode : int32_t {
  kConvertURLSuccess = 0,
  kConvertURLInvalidInput = 1,
  kConvertURLTooSmall = 2,
  kConvertURLNoMemory = 3
};
using ConvertURLErrorCode = _t_ConvertURLErrorCode;

// UTF-8, in its first form: sequences of up to six bytes, overlong ones and surrogates included.

// False for plain ASCII, which has nothing to decode.
ZSBool StringIsValidUTF8(const char* string);
// Whether it holds a character above U+00FF.
ZSBool StringIsExtendedUTF8(const char* string);

// `Unit` is `uint16_t` or `uint8_t`. A character beyond U+FFFF is a surrogate pair of 16-bit units
// and one four-byte sequence (RFC 3629). Any other character is one unit: a lone surrogate has a
// three-byte sequence of its own, and a character that is too large keeps its low bits.
template <typename Unit>
ConvertURLErrorCode ConvertUTF8ToUCS(const char* source, uint32_t count, Unit* destination,
                                     uint32_t* length);
template <typename Unit>
ConvertURLErrorCode ConvertUCSToUTF8(const Unit* source, uint32_t count, char* destination,
                                     uint32_t* length);

// Percent-encoding. Escapes that are already there stay as they are.

// The bytes to escape: all but printable ASCII, and the given characters.
class EscapeSet {
 public:
  explicit constexpr EscapeSet(std::string_view printable) {
    for (unsigned byte = 0; byte <= UINT8_MAX; ++byte) {
      if (byte < ' ' || byte > '~') Add(byte);
    }
    for (const char character : printable) Add(static_cast<uint8_t>(character));
  }

  constexpr bool Contains(uint8_t byte) const { return (bits[byte / 8] & 1U << byte % 8) != 0; }

 private:
  constexpr void Add(unsigned byte) { bits[byte / 8] |= static_cast<uint8_t>(1U << byte % 8); }

  uint8_t bits[32] = {};
};

ConvertURLErrorCode i_PercentEncodeURL(const char* source, uint32_t count, char* destination,
                                       uint32_t* length, ZSBool spaceOnly, const EscapeSet& set);
// For one component of a URL: the delimiters are escaped too.
ConvertURLErrorCode PercentEncodeRFC1738(const char* source, uint32_t count, char* destination,
                                         uint32_t* length);
// For a whole URL. Only the second leaves "#" to start a fragment.
ConvertURLErrorCode PercentEncodeURL(const char* source, uint32_t count, char* destination,
                                     uint32_t* length, ZSBool spaceOnly);
ConvertURLErrorCode PercentEncodeUCSURL(const char* source, uint32_t count, char* destination,
                                        uint32_t* length, ZSBool spaceOnly);
ConvertURLErrorCode PercentDecodeURL(const char* source, uint32_t count, char* destination,
                                     uint32_t* length, ZSBool keepAscii, ZSBool strict);

// From a URL to text. A URL is decoded only when that gives UTF-8 beyond ASCII. Any other is
// invalid input to the first of these, and the rest hand its bytes over as they stand.

ConvertURLErrorCode TryConvertURLToUCS2(const char* url, uint32_t count, ZSUTF16* destination,
                                        uint32_t* length, ZSBool keepAscii);
ConvertURLErrorCode ConvertURLToUCS2(const char* url, uint32_t count, ZSUTF16* destination,
                                     uint32_t* length, ZSBool keepAscii);
ConvertURLErrorCode ConvertURLToSpecifiedZSEncoding(const char* url, uint32_t count,
                                                    char* destination, uint32_t* length,
                                                    ZSBool keepAscii, ZSHostEncoding encoding);
// In the host's encoding of documents.
ConvertURLErrorCode ConvertURLToOSHost(const char* url, uint32_t count, char* destination,
                                       uint32_t* length, ZSBool keepAscii);

// From text to a URL of escaped UTF-8.

ConvertURLErrorCode ConvertUCS2ToURL(const ZSUTF16* source, uint32_t count, char* destination,
                                     uint32_t* length);
ConvertURLErrorCode ConvertSpecifiedEncodingToURL(const char* source, uint32_t count,
                                                  ZSHostEncoding encoding, char* destination,
                                                  uint32_t* length);
ConvertURLErrorCode ConvertOSHostToURL(const char* source, uint32_t count, char* destination,
                                       uint32_t* length);

// Copies. Each answers a new terminated block, or null on any failure, and stores its length
// without the terminator, or 0, unless `length` is null.

struct URLConverterFlags {
  ZSBool spaceOnly = false;
  ZSBool keepAscii = false;
  ZSBool strict = false;
};
using URLConverter = ConvertURLErrorCode(const char* source, uint32_t count, char* destination,
                                         uint32_t* length, URLConverterFlags flags);

char* ConvertCopy(const char* source, uint32_t count, uint32_t* length, URLConverter* convert,
                  URLConverterFlags flags, char* (*allocate)(size_t size),
                  void (*deallocate)(char* block));

// On the host heap.
char* PercentEncodeURLCopy(const char* source, uint32_t count, uint32_t* length, ZSBool spaceOnly);
char* PercentDecodeURLCopy(const char* source, uint32_t count, uint32_t* length, ZSBool keepAscii,
                           ZSBool strict);
char* ConvertURLToOSHostCopy(const char* url, uint32_t count, uint32_t* length, ZSBool keepAscii);
char* ConvertOSHostToURLCopy(const char* source, uint32_t count, uint32_t* length);

// To be freed with `delete[]`.
char* PercentEncodeURLNewCopy(const char* source, uint32_t count, uint32_t* length,
                              ZSBool spaceOnly);
char* PercentDecodeURLNewCopy(const char* source, uint32_t count, uint32_t* length,
                              ZSBool keepAscii, ZSBool strict);
char* ConvertURLToOSHostNewCopy(const char* url, uint32_t count, uint32_t* length,
                                ZSBool keepAscii);
char* ConvertOSHostToURLNewCopy(const char* source, uint32_t count, uint32_t* length);

// Host texts. These raise. A URL that does not decode to UTF-8 beyond ASCII is read as Latin-1.

void ZSTextSetSizedURL(ZSText text, const char* url, uint32_t count, ZSBool keepAscii);
void ZSTextSetURL(ZSText text, const char* url, ZSBool keepAscii);
// The caller destroys the text.
ZSText ZSTextFromSizedURL(const char* url, uint32_t count, ZSBool keepAscii);
ZSText ZSTextFromURL(const char* url, ZSBool keepAscii);
// On the host heap: unescaped Latin-1 when that holds the text, else escaped UTF-8.
char* ZSTextGetURLCopy(ZSConstText text);
