/*
 * Converts texts from and to bytes: UTF-8, UTF-16, host encodings, scripts and PDF text strings.
 * Input takes two steps, first finding where the bytes end, by a terminator or a given size, and
 * then decoding them into a `Text` value that becomes a new object or replaces an old one. Output
 * is either lent, and then belongs to the text, or copied to the heap.
 */
#include "host/Encodings.h"
#include "host/Heap.h"
#include "host/Tables.h"
#include "host/Texts.h"

namespace host {
namespace {

using Text = _t_ZSTextRec;

// The big-endian byte order mark, which tells a UTF-16 PDF text string from one in PDFDocEncoding.
constexpr std::string_view kUnicodeMark = "\xFE\xFF";
// In a PDF text string, a language code and perhaps a country code stand between two of these.
constexpr char16_t kEscape = 0x1B;

ZSHostEncoding EncodingOf(ZSScript script) {
  if (script == kZSScriptRoman) return kZSEncodingWinANSI;
  if (script == kZSScriptJapanese) return kZSEncodingShiftJIS;
  throw Raised{kErrBadArgument};
}

// UTF-8 has no byte order, so callers deal with it first; here it would raise like any unknown
// format.
std::endian ByteOrder(ZSUnicodeFormat format) {
  if (format == kZSUTF16BigEndian) return std::endian::big;
  if (format == kZSUTF16Host) return std::endian::native;
  throw Raised{kErrBadArgument};
}

std::string_view TerminatedUnicode(const void* string, ZSUnicodeFormat format) {
  const auto* bytes = static_cast<const char*>(string);
  if (format == kZSUTF8) return bytes;
  // Looks for a whole zero unit, since one zero byte is common in UTF-16: 00 41 00 00 is the
  // letter A and its end, and gives size 2.
  size_t size = 0;
  while (bytes[size] != '\0' || bytes[size + 1] != '\0') size += sizeof(ZSUTF16);
  return {bytes, size};
}

std::string_view TerminatedDocString(const char* string) {
  const std::string_view bytes = string;
  // The mark holds no zero byte, so it is seen even though `bytes` stops at the first one. FE FF
  // 00 41 00 00 is then measured again by units and gives 4 bytes, mark included.
  return bytes.starts_with(kUnicodeMark) ? TerminatedUnicode(string, kZSUTF16BigEndian) : bytes;
}

Text FromEncoded(std::string_view bytes, ZSHostEncoding encoding) {
  return {Decode(bytes, encoding).string};
}

Text FromUnicode(std::string_view bytes, ZSUnicodeFormat format) {
  if (format == kZSUTF8) return FromEncoded(bytes, kZSEncodingUTF8);
  return {UnitsFromBytes(bytes, ByteOrder(format))};
}

Text FromDocString(std::string_view bytes) {
  if (!bytes.starts_with(kUnicodeMark)) return FromEncoded(bytes, kZSEncodingPDFDoc);
  const std::u16string units = UnitsFromBytes(bytes.substr(kUnicodeMark.size()), std::endian::big);
  // The place of the second escape tells what lies between: at 2 a language, at 3 a language and a
  // country, each packed into one unit. The units 1B 656E 5553 1B 48 give "en", "US" and the text
  // "H". With any other place the units are kept whole, escapes included.
  const size_t closing = units.starts_with(kEscape) ? units.find(kEscape, 1) : 0;
  if (closing == 2) return {units.substr(closing + 1), units[1]};
  if (closing == 3) return {units.substr(closing + 1), units[1], units[2]};
  return {units};
}

std::string AsUnicode(const Text& text, ZSUnicodeFormat format) {
  if (format == kZSUTF8) return Encode(text.units, kZSEncodingUTF8).string;
  return BytesFromUnits(text.units, ByteOrder(format));
}

std::string AsDocString(const Text& text) {
  std::u16string escape;
  if (text.language != 0) {
    escape = {kEscape, text.language, text.country, kEscape};
    // A country of 0 is dropped, which leaves the second escape at 2, where `FromDocString`
    // expects it for a language alone.
    std::erase(escape, u'\0');
  } else if (auto [bytes, exact] = Encode(text.units, kZSEncodingPDFDoc);
             exact && !bytes.starts_with(kUnicodeMark)) {
    return bytes;
  }
  // Also taken when PDFDocEncoding would lose something, or when its bytes would begin with FE FF,
  // as "þÿ" does, and be read back as UTF-16. A country without a language is not written.
  return std::string(kUnicodeMark) + BytesFromUnits(escape + text.units, std::endian::big);
}

// A UTF-16 string ends with two zero bytes, so one more is added to what `CopyToHeap` is given.
char* CopyWithWideTerminator(const std::string& bytes) { return CopyToHeap(bytes + '\0'); }

const char* GetEncoded(ZSConstText text, ZSHostEncoding encoding) {
  std::string bytes = Encode(Live(text).units, encoding).string;
  // Each encoding has its own map node, so lending one form does not disturb the pointer to
  // another. A pointer holds until the text has changed and the same encoding is asked for again,
  // or until the whole record is replaced or destroyed.
  std::string& lent = text->lent[encoding];
  if (lent != bytes) lent = std::move(bytes);  // Else the plug-in may still be reading it.
  return lent.c_str();
}

char* GetEncodedCopy(ZSConstText text, ZSHostEncoding encoding) {
  return CopyWithWideTerminator(Encode(Live(text).units, encoding).string);
}

char* GetDocStringCopy(ZSConstText text, int32_t* size) {
  const std::string bytes = AsDocString(Live(text));
  char* copy = CopyWithWideTerminator(bytes);
  // The size leaves out the terminator. A caller needs it because the UTF-16 form can hold zero
  // bytes.
  if (size != nullptr) *size = copy != nullptr ? static_cast<int32_t>(bytes.size()) : 0;
  return copy;
}

void ProvideMakers() {
  Provide(ZSExtra_TextFromUnicode, [](const void* string, ZSUnicodeFormat format) {
    return New<Text>(FromUnicode(TerminatedUnicode(string, format), format));
  });
  Provide(ZSExtra_TextFromSizedUnicode,
          [](const void* bytes, ZSUnicodeFormat format, int32_t size) {
            return New<Text>(FromUnicode(SizedBytes(bytes, size), format));
          });
  Provide(ZSExtra_TextFromEncoded, [](const char* string, ZSHostEncoding encoding) {
    return New<Text>(FromEncoded(string, encoding));
  });
  Provide(ZSExtra_TextFromSizedEncoded,
          [](const char* bytes, int32_t size, ZSHostEncoding encoding) {
            return New<Text>(FromEncoded(SizedBytes(bytes, size), encoding));
          });
  // `EncodingOf` runs before `New`, so an unsupported script raises without making a text.
  Provide(ZSExtra_TextFromScriptText, [](const char* string, ZSScript script) {
    return New<Text>(FromEncoded(string, EncodingOf(script)));
  });
  Provide(ZSExtra_TextFromSizedScriptText, [](const char* bytes, int32_t size, ZSScript script) {
    return New<Text>(FromEncoded(SizedBytes(bytes, size), EncodingOf(script)));
  });
  Provide(ZSExtra_TextFromDocString,
          [](const char* string) { return New<Text>(FromDocString(TerminatedDocString(string))); });
  Provide(ZSExtra_TextFromSizedDocString, [](const char* bytes, int32_t size) {
    return New<Text>(FromDocString(SizedBytes(bytes, size)));
  });
}

// Each setter replaces the whole record, so the old language, country and lent forms go too. The
// right side is worked out first: when it raises, the text is unchanged.
void ProvideSetters() {
  Provide(ZSExtra_SetTextUnicode, [](ZSText text, const void* string, ZSUnicodeFormat format) {
    Live(text) = FromUnicode(TerminatedUnicode(string, format), format);
  });
  Provide(ZSExtra_SetTextSizedUnicode,
          [](ZSText text, const void* bytes, ZSUnicodeFormat format, int32_t size) {
            Live(text) = FromUnicode(SizedBytes(bytes, size), format);
          });
  Provide(ZSExtra_SetTextEncoded, [](ZSText text, const char* string, ZSHostEncoding encoding) {
    Live(text) = FromEncoded(string, encoding);
  });
  Provide(ZSExtra_SetTextFromDocString, [](ZSText text, const char* string) {
    Live(text) = FromDocString(TerminatedDocString(string));
  });
}

void ProvideGetters() {
  // Lends the units themselves, in host byte order, so the pointer lasts only until the text is
  // next changed or destroyed.
  Provide(ZSExtra_GetUnicode, [](ZSConstText text) {
    return reinterpret_cast<const ZSUTF16*>(Live(text).units.c_str());
  });
  Provide(ZSExtra_GetEncoded, GetEncoded);
  Provide(ZSExtra_GetScriptText,
          [](ZSConstText text, ZSScript script) { return GetEncoded(text, EncodingOf(script)); });
  // The return type is spelled out because a lambda that returns `char*` does not convert to a
  // procedure that returns `void*`.
  Provide(ZSExtra_GetUnicodeCopy, [](ZSConstText text, ZSUnicodeFormat format) -> void* {
    return CopyWithWideTerminator(AsUnicode(Live(text), format));
  });
  Provide(ZSExtra_GetEncodedCopy, GetEncodedCopy);
  Provide(ZSExtra_GetScriptTextCopy, [](ZSConstText text, ZSScript script) {
    return GetEncodedCopy(text, EncodingOf(script));
  });
  Provide(ZSExtra_GetDocStringCopy, GetDocStringCopy);
}

}  // namespace

void ProvideTextForms() {
  ProvideMakers();
  ProvideSetters();
  ProvideGetters();
}

}  // namespace host
