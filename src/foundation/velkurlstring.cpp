// Converting between a URL's bytes and a `VELKString`.
#include <algorithm>
#include <string_view>

#include "foundation/velkunicode.h"
#include "foundation/velkunicodeencoders.h"
#include "foundation/velkurl.h"

namespace {

using Bytes = std::span<const unsigned char>;

constexpr wchar_t kLargestLatin1 = 0xFF;

// The bytes that shape a URL: separators, and the "%" that begins an escape. Neither conversion
// turns one of them into its escape or an escape into it, so that no data becomes structure and no
// structure data.
constexpr std::string_view kStructure = "/?#&=%";

// The same, with every other delimiter of RFC 3986 section 2.2. Showing a URL decodes none of their
// escapes either: in "john%40example.com@server" the user is "john%40example.com", and decoded it
// would be "john" on the host "example.com".
constexpr std::string_view kReserved = ":/?#[]@!$&'()*+,;=%";

constexpr bool IsStructure(unsigned char byte) { return kStructure.find(byte) != kStructure.npos; }
constexpr bool IsReserved(unsigned char byte) { return kReserved.find(byte) != kReserved.npos; }

// Escapes what the percent map marks, but the bytes that shape a URL.
struct EscapeButStructure {
  using Output = VELKUnicodeIteratorOutputEncoder<unsigned char>;
  using Escape = VELKUnicodeNoEncodingToPercentEncoder<Output>;
  using Input = unsigned char;
  static constexpr uint32_t kRoom = Escape::kRoom;

  static void Encode(unsigned char byte, auto data) {
    if (IsStructure(byte)) return Output::Encode(byte, data);
    Escape::Encode(byte, data);
  }
};

void ConvertNoEncodingToPercentButStructure(const unsigned char*& source,
                                            const unsigned char* sourceEnd,
                                            unsigned char*& destination,
                                            unsigned char* destinationEnd, VELKUnicodeNoState&) {
  VELKUnicodeConvert<EscapeButStructure>(source, sourceEnd, destination, destinationEnd);
}

// The length of the text before its first escape of a reserved byte.
size_t BeforeReservedEscape(Bytes text) {
  for (size_t at = 0; at + kPercentEscapeLength <= text.size(); ++at) {
    if (text[at] == '%' && IsHexDigit(text[at + 1]) && IsHexDigit(text[at + 2]) &&
        IsReserved(HexByte(text[at + 1], text[at + 2]))) {
      return at;
    }
  }
  return text.size();
}

class TempSpace {
 public:
  explicit TempSpace(uint32_t wantedSize) {
    s_DefaultVELKURLAnswerer.GetTempSpace(wantedSize, block, size);
  }
  ~TempSpace() { s_DefaultVELKURLAnswerer.ReleaseTempSpace(block); }
  TempSpace(const TempSpace&) = delete;
  TempSpace& operator=(const TempSpace&) = delete;

  unsigned char* begin() const { return static_cast<unsigned char*>(block); }
  unsigned char* end() const { return begin() + size; }

 private:
  void* block = nullptr;
  uint32_t size = 0;
};

// Converts a whole text, for which there is room, and answers the number of bytes written.
template <typename State>
uint32_t Convert(VELKUnicodeConverter<unsigned char, unsigned char, State>& convert,
                 VELKUnicodeFlush<unsigned char, State>& flush, Bytes text,
                 std::span<unsigned char> room) {
  const unsigned char* source = text.data();
  unsigned char* out = room.data();
  State state{};
  convert(source, source + text.size(), out, room.data() + room.size(), state);
  flush(out, room.data() + room.size(), state);
  return static_cast<uint32_t>(out - room.data());
}

bool IsWellFormed(Bytes utf8) {
  while (!utf8.empty()) {
    const uint32_t length = WellFormedLength(utf8.data(), utf8.data() + utf8.size());
    if (length == 0) return false;
    utf8 = utf8.subspan(length);
  }
  return true;
}

// Decodes every escape but those of reserved bytes, which are copied as they are, and answers the
// number of bytes written.
uint32_t DecodeAllButReserved(Bytes text, std::span<unsigned char> room) {
  uint32_t written = 0;
  while (!text.empty()) {
    const size_t plain = BeforeReservedEscape(text);
    written += Convert(VELKUnicodeConvertPercentToNoEncoding_ThrowsOnBadInput,
                       VELKUnicodeConvertPercentToNoEncoding_Flush_ThrowsOnBadInput,
                       text.first(plain), room.subspan(written));
    const Bytes escape = text.subspan(plain, plain < text.size() ? kPercentEscapeLength : 0);
    std::ranges::copy(escape, room.begin() + written);
    written += static_cast<uint32_t>(escape.size());
    text = text.subspan(plain + escape.size());
  }
  return written;
}

// The text with its escapes decoded, if they spell UTF-8 beyond ASCII; otherwise nothing.
Bytes DecodeEscapedUTF8(Bytes text, const TempSpace& room) {
  try {
    const uint32_t size = DecodeAllButReserved(text, room);
    if (size == text.size()) return {};
    const unsigned char* source = room.begin();
    uint32_t characters = 0;
    VELKUnicodeUTF8State state{};
    VELKUnicodeCountUTF8Characters_ThrowsOnBadInput(source, source + size, characters, state);
    VELKUnicodeCountUTF8Characters_Flush_ThrowsOnBadInput(characters, state);
    // The count lets overlong forms and surrogates pass. A string would drop them, and so show
    // another URL.
    const Bytes decoded(room.begin(), size);
    return characters < size && IsWellFormed(decoded) ? decoded : Bytes();
  } catch (const VELKUnicodeEncoderException&) {
    return {};
  }
}

}  // namespace

VELKURL::VELKURL(const VELKString& string) : VELKURL() { *this = string; }

VELKURL::VELKURL(const VELKString& string, const Answerer& answerer) : VELKURL(answerer) {
  *this = string;
}

VELKURL& VELKURL::operator=(const VELKString& string) {
  const uint32_t maxSize = string.GetMaxUTF8Len();
  if (maxSize == 0) {
    storage.Truncate(0);
    return *this;
  }
  const TempSpace room(maxSize);
  uint32_t size = 0;
  string.GetUTF8Data(room.begin(), maxSize, size);
  const Bytes utf8(room.begin(), size);

  const unsigned char* source = utf8.data();
  uint32_t characters = 0;
  wchar_t largest = 0;
  VELKUnicodeUTF8State state{};
  VELKUnicodeMaximumCountUTF8Characters(source, source + size, characters, largest, state);
  const bool isLatin1 = largest <= kLargestLatin1;
  if (!isLatin1 && size > UINT32_MAX / kPercentEscapeLength) throw VELKMemoryException();

  const uint32_t maxLength = isLatin1 ? characters : size * kPercentEscapeLength;
  VELKURL result = Blank(AddSizes(maxLength, 1));
  const std::span text(result.GetCString(), result.GetLength());
  const uint32_t length = isLatin1
                              ? Convert(VELKUnicodeConvertUTF8ToNoEncoding,
                                        VELKUnicodeConvertUTF8ToNoEncoding_Flush, utf8, text)
                              : Convert(ConvertNoEncodingToPercentButStructure,
                                        VELKUnicodeConvertNoEncodingToPercent_Flush, utf8, text);
  text[length] = '\0';
  result.storage.Truncate(length + 1);
  return *this = result;
}

VELKString VELKURL::CreateVELKString() const {
  VELKString string;
  if (GetLength() > 1) AppendURLSectionToVELKString(GetConstCString(), GetLength() - 1, string);
  return string;
}

void VELKURL::AppendURLSectionToVELKString(const unsigned char* text, uint32_t count,
                                           VELKString& string) {
  const TempSpace room(count);
  const Bytes utf8 = DecodeEscapedUTF8({text, count}, room);
  if (utf8.empty()) {
    string.appendNoEncoding(reinterpret_cast<const char*>(text), count);
  } else {
    string.appendUTF8(reinterpret_cast<const char*>(utf8.data()),
                      static_cast<uint32_t>(utf8.size()));
  }
}
