#include "foundation/velkzolvutilspdftext.h"

#include <algorithm>
#include <span>

#include "common/miUtils.h"
#include "foundation/localorheapbuffer.h"
#include "foundation/velkunicodeencoders.h"
#include "foundation/velkunicodetables.h"
#include "foundation/velkzolvutils.h"

namespace {

using EncodingUsed = ConvertVELKStringToPDFDocEncodingOrZolvaneUnicode_EncodingUsed;

// Appends the big-endian UTF-16 of the code point if all of it fits.
bool AppendUTF16(wchar_t codePoint, std::span<unsigned char> buffer, uint32_t& written) {
  using Chain =
      VELKUnicodeUCS4ToUTF16Encoder<VELKUnicodeHostEndianUTF16OrUCS2ToBigEndianUTF16OrUCS2<
          VELKUnicodeIteratorOutputEncoder<unsigned char>>>;
  unsigned char bytes[Chain::kRoom];
  unsigned char* end = bytes;
  Chain::Encode(codePoint, VELKUnicodeClientData(end));

  const auto length = static_cast<uint32_t>(end - bytes);
  if (length > buffer.size() - written) return false;
  std::copy(bytes, end, buffer.data() + written);
  written += length;
  return true;
}

// In PDFDocEncoding, U+00FE U+00FF are the bytes of the mark.
bool StartsLikeTheMark(const VELKString& string) {
  VELKString::const_iterator at = string.begin();
  return string.size() >= kMarkSize && *at == L'þ' && *++at == L'ÿ';
}

bool FitsPDFDocEncoding(const VELKString& string) {
  return !StartsLikeTheMark(string) && IsVELKStringPDFDocEncodable(string);
}

// The controls that PDFDocEncoding has. WinANSI text keeps them; a string that holds one is written
// in UTF-16 all the same, since its PDFDocEncoding form would merge CR and LF.
bool IsTabOrLineEnd(unsigned char byte) { return byte == '\t' || byte == '\n' || byte == '\r'; }

bool IsWinANSIByteInPDFDoc(unsigned char byte) {
  return IsTabOrLineEnd(byte) || IsWinANSIBytePDFDocEncodable(byte);
}

unsigned char PDFDocByteOfWinANSI(unsigned char byte) {
  if (!IsTabOrLineEnd(byte)) ConvertWinANSIToPDFDocEncoding(&byte, 1, &byte, 1);
  return byte;
}

unsigned char PDFDocByteOf(wchar_t encodable) {
  if (const auto* mapping = LookupUnicodeMapping(encodable)) return mapping->pdfDoc;
  return PDFDocByteOfWinANSI(static_cast<unsigned char>(encodable));
}

// Makes a string object of the bytes that `fill` answers, having been given room for `capacity`.
template <typename Fill>
QobObj CreateString(QobDoc document, bool indirect,
                    const VELKRefcountPointer<AllocatorBase>& allocator, uint32_t capacity,
                    const Fill& fill) {
  LocalOrHeapBuffer scratch(allocator);
  scratch.SetRequiredBufferSize(capacity);
  const std::span<const unsigned char> bytes =
      fill(static_cast<unsigned char*>(scratch.GetBuffer()));
  return CallHost([&] {
    return Qob_NewString(document, indirect, reinterpret_cast<const char*>(bytes.data()),
                         static_cast<int32_t>(bytes.size()));
  });
}

}  // namespace

bool IsVELKStringRangePDFDocEncodable(VELKString::const_iterator& begin,
                                      const VELKString::const_iterator& end) {
  while (begin != end) {
    if (!IsUnicodeCharPDFDocEncodable(*begin++)) return false;
  }
  return true;
}

bool IsVELKStringPDFDocEncodable(const VELKString& string) {
  VELKString::const_iterator begin = string.begin();
  return IsVELKStringRangePDFDocEncodable(begin, string.end());
}

void ConvertVELKStringToPDFDocEncoding(const VELKString& string, unsigned char* buffer,
                                       uint32_t size, uint32_t& written, uint32_t& consumed) {
  written = consumed = 0;
  wchar_t previous = 0;
  for (const wchar_t codePoint : string) {
    if (written == size) return;
    if (const auto* mapping = LookupUnicodeMapping(codePoint)) {
      buffer[written++] = mapping->pdfDoc;
    } else if (codePoint != L'\n' || previous != L'\r') {
      buffer[written++] = static_cast<unsigned char>(codePoint == L'\r' ? L'\n' : codePoint);
    }
    previous = codePoint;
    ++consumed;
  }
}

void ConvertVELKStringToZolvaneUnicode(const VELKString& string, unsigned char* buffer,
                                       uint32_t size, uint32_t& written, uint32_t& consumed) {
  written = consumed = 0;
  if (!AppendUTF16(kMarkUnit, {buffer, size}, written)) return;
  for (const wchar_t codePoint : string) {
    if (!AppendUTF16(codePoint, {buffer, size}, written)) return;
    ++consumed;
  }
}

void ConvertVELKStringToPDFDocEncodingOrZolvaneUnicode(const VELKString& string,
                                                       unsigned char* buffer, uint32_t size,
                                                       uint32_t& written, uint32_t& consumed,
                                                       EncodingUsed& used) {
  if (FitsPDFDocEncoding(string)) {
    used = EncodingUsed::PDFDocEncoding;
    ConvertVELKStringToPDFDocEncoding(string, buffer, size, written, consumed);
  } else {
    used = EncodingUsed::Unicode;
    ConvertVELKStringToZolvaneUnicode(string, buffer, size, written, consumed);
  }
}

QobObj CreateQobTextStringFromWinANSI(QobDoc document, const unsigned char* bytes, uint32_t length,
                                      bool indirect,
                                      const VELKRefcountPointer<AllocatorBase>& allocator) {
  const std::span text(bytes, length);
  const bool likeTheMark =
      std::string_view(reinterpret_cast<const char*>(bytes), length).starts_with(kMark);
  if (!likeTheMark && std::ranges::all_of(text, IsWinANSIByteInPDFDoc)) {
    return CreateString(document, indirect, allocator, length, [&](unsigned char* buffer) {
      return std::span(buffer, std::ranges::transform(text, buffer, PDFDocByteOfWinANSI).out);
    });
  }
  const auto capacity = static_cast<uint32_t>(kMarkSize + length * kUnitSize);
  return CreateString(document, indirect, allocator, capacity, [&](unsigned char* buffer) {
    uint32_t written = 0;
    AppendUTF16(kMarkUnit, {buffer, capacity}, written);
    for (const unsigned char byte : text) {
      AppendUTF16(WinAnsiToCodePoint(byte), {buffer, capacity}, written);
    }
    return std::span(buffer, written);
  });
}

QobObj CreateQobTextStringFromVELKString(QobDoc document, const VELKString& string, bool indirect,
                                         const VELKRefcountPointer<AllocatorBase>& allocator,
                                         bool allowPDFDoc) {
  if (string.size() == 0 || (allowPDFDoc && FitsPDFDocEncoding(string))) {
    return CreateString(document, indirect, allocator, string.size(), [&](unsigned char* buffer) {
      return std::span(buffer, std::transform(string.begin(), string.end(), buffer, PDFDocByteOf));
    });
  }
  const uint32_t capacity = uint32_t{kMarkSize} + string.GetMaxUTF16Len();
  return CreateString(document, indirect, allocator, capacity, [&](unsigned char* buffer) {
    uint32_t written = 0;
    uint32_t consumed = 0;
    ConvertVELKStringToZolvaneUnicode(string, buffer, capacity, written, consumed);
    return std::span(buffer, written).subspan(*string.begin() == kMarkUnit ? kMarkSize : 0);
  });
}
