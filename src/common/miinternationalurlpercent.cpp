#include "common/HexDigits.h"
#include "common/UTF8Bytes.h"
#include "common/miinternationalurlinternal.h"

namespace {

constexpr EscapeSet s_RFC1738_Encoding(R"( "%<>[\]^`{}~#$&/:;=?@|)");
constexpr EscapeSet s_NeedsPercentEncoding(R"( "%<>[\]^`{}~#)");
constexpr EscapeSet s_UCSURLNeedsPercentEncoding(R"( "%<>[\]^`{}~)");

bool StartsWithEscape(std::string_view text) {
  return text.size() >= kPercentEscapeLength && text[0] == '%' && IsHexDigit(text[1]) &&
         IsHexDigit(text[2]);
}

bool IsAscii(char byte) { return static_cast<uint8_t>(byte) < kFirstNonASCII; }

}  // namespace

ConvertURLErrorCode i_PercentEncodeURL(const char* source, uint32_t count, char* destination,
                                       uint32_t* length, ZSBool spaceOnly, const EscapeSet& set) {
  ConverterOutput output(destination, length);
  for (std::string_view rest(source, count); !rest.empty(); rest.remove_prefix(1)) {
    const auto byte = static_cast<uint8_t>(rest.front());
    const bool unsafe = spaceOnly ? byte == ' ' || byte == '#' || byte == '%' : set.Contains(byte);
    if (unsafe && !StartsWithEscape(rest)) {
      for (const char c : {'%', UpperHexDigit(byte >> 4U), UpperHexDigit(byte)}) output.Put(c);
    } else {
      output.Put(byte);
    }
  }
  return output.Finish();
}

ConvertURLErrorCode PercentEncodeRFC1738(const char* source, uint32_t count, char* destination,
                                         uint32_t* length) {
  return i_PercentEncodeURL(source, count, destination, length, false, s_RFC1738_Encoding);
}

ConvertURLErrorCode PercentEncodeURL(const char* source, uint32_t count, char* destination,
                                     uint32_t* length, ZSBool spaceOnly) {
  return i_PercentEncodeURL(source, count, destination, length, spaceOnly, s_NeedsPercentEncoding);
}

ConvertURLErrorCode PercentEncodeUCSURL(const char* source, uint32_t count, char* destination,
                                        uint32_t* length, ZSBool spaceOnly) {
  return i_PercentEncodeURL(source, count, destination, length, spaceOnly,
                            s_UCSURLNeedsPercentEncoding);
}

ConvertURLErrorCode PercentDecodeURL(const char* source, uint32_t count, char* destination,
                                     uint32_t* length, ZSBool keepAscii, ZSBool strict) {
  ConverterOutput output(destination, length);
  for (std::string_view rest(source, count); !rest.empty();) {
    const bool escape = StartsWithEscape(rest);
    if (strict && !escape && rest.front() == '%') return output.Refuse();
    const char byte = escape ? HexByte(rest[1], rest[2]) : rest.front();
    const bool decode = escape && !(keepAscii && IsAscii(byte));
    output.Put(decode ? byte : rest.front());
    rest.remove_prefix(decode ? kPercentEscapeLength : 1);
  }
  return output.Finish();
}

bool DecodeURLAsUTF8(const char* url, uint32_t count, ZSBool keepAscii, char* utf8,
                     uint32_t& length) {
  length = count;
  const ZSBool strict = true;
  if (PercentDecodeURL(url, count, utf8, &length, keepAscii, strict) != kConvertURLSuccess) {
    return false;
  }
  utf8[length] = '\0';
  return StringIsValidUTF8(utf8);
}
