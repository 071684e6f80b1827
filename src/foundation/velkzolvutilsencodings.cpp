/*
 * Converts characters between Unicode, WinANSI and PDFDoc. One table lists the characters above
 * U+00FF that PDFDoc can encode, with their bytes in both encodings. The table from WinANSI to
 * PDFDoc is derived from it at compile time, so a new row reaches both. In conversions, a
 * character that the target lacks becomes the target's bullet.
 */
#include "foundation/velkzolvutilsencodings.h"

#include <algorithm>
#include <array>

#include "foundation/velkbinarysearch.h"
#include "foundation/velkunicodetables.h"

namespace {

using Mapping = UnicodeToPDFDocOrWinANSIMapping;

constexpr uint8_t kPDFDocBullet = 0x80;
constexpr uint8_t kWinANSIBullet = 0x95;

// Keep in ascending order, for the binary search in `IsWinANSIBytePDFDocEncodable`.
constexpr uint8_t kUnencodableWinANSIBytes[] = {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xA0, 0xAD};

constexpr auto s_UnicodeToPDFDocOrWinANSIEncodingTable = [] {
  // Keep in ascending order of code point, for the binary search in `LookupUnicodeMapping`.
  constexpr std::pair<uint16_t, uint8_t> kPDFDocBytes[] = {
      {0x0131, 0x9A}, {0x0141, 0x95}, {0x0142, 0x9B}, {0x0152, 0x96}, {0x0153, 0x9C},
      {0x0160, 0x97}, {0x0161, 0x9D}, {0x0178, 0x98}, {0x017D, 0x99}, {0x017E, 0x9E},
      {0x0192, 0x86}, {0x02C6, 0x1A}, {0x02C7, 0x19}, {0x02D8, 0x18}, {0x02D9, 0x1B},
      {0x02DA, 0x1E}, {0x02DB, 0x1D}, {0x02DC, 0x1F}, {0x02DD, 0x1C}, {0x2013, 0x85},
      {0x2014, 0x84}, {0x2018, 0x8F}, {0x2019, 0x90}, {0x201A, 0x91}, {0x201C, 0x8D},
      {0x201D, 0x8E}, {0x201E, 0x8C}, {0x2020, 0x81}, {0x2021, 0x82}, {0x2022, 0x80},
      {0x2026, 0x83}, {0x2030, 0x8B}, {0x2039, 0x88}, {0x203A, 0x89}, {0x2044, 0x87},
      {0x20AC, 0xA0}, {0x2122, 0x92}, {0x2212, 0x8A}};
  std::array<Mapping, std::size(kPDFDocBytes)> table{};
  std::ranges::transform(kPDFDocBytes, table.begin(), [](const auto& known) {
    // A `winANSI` of 0 marks a character that WinANSI lacks; the table below skips it.
    return Mapping{known.first, known.second, CodePointToWinAnsi(known.first).value_or(0)};
  });
  return table;
}();

// The two encodings differ in the bytes from here to 0xA0.
constexpr uint8_t kFirstDifferentByte = 0x7F;

constexpr auto s_WinANSIToPDFDocEncodingTable = [] {
  std::array<uint8_t, 0xA0 - kFirstDifferentByte + 1> table{};
  // Slots that no mapping fills keep the bullet, such as that of 0x81. WinANSI 0x95, the bullet
  // itself, is at index 0x95 - 0x7F = 22 and gets 0x80.
  table.fill(kPDFDocBullet);
  for (const Mapping& mapping : s_UnicodeToPDFDocOrWinANSIEncodingTable) {
    // As the table is `constexpr`, `at` turns an index outside it into a compile error.
    if (mapping.winANSI != 0) table.at(mapping.winANSI - kFirstDifferentByte) = mapping.pdfDoc;
  }
  return table;
}();

// As WinANSI bytes, the controls U+0080 to U+009F would be read as other characters.
bool IsC1Control(uint32_t codePoint) {
  // A smaller code point wraps around to a huge unsigned number, so one comparison tests both ends
  // of the range.
  return codePoint - kWinAnsiFirstSpecial < s_VELKUnicode_WinANSIToUCS4Table.size();
}

unsigned char WinANSIByteToPDFDoc(unsigned char byte) {
  // Bytes below 0x7F wrap around and miss the table as well. Then 0x41 stays as it is, while 0x0A
  // and 0xAD become the bullet.
  const unsigned index = unsigned{byte} - kFirstDifferentByte;
  if (index < s_WinANSIToPDFDocEncodingTable.size()) return s_WinANSIToPDFDocEncodingTable[index];
  return IsWinANSIBytePDFDocEncodable(byte) ? byte : kPDFDocBullet;
}

}  // namespace

const Mapping* LookupUnicodeMapping(uint32_t codePoint) {
  const auto& table = s_UnicodeToPDFDocOrWinANSIEncodingTable;
  uint32_t index = 0;
  return VELKBinarySearch(codePoint, table.data(), table.size(), index) ? &table[index] : nullptr;
}

bool IsWinANSIBytePDFDocEncodable(unsigned char byte) {
  return byte >= ' ' && !std::ranges::binary_search(kUnencodableWinANSIBytes, byte);
}

// Up to U+00FF the code point is tested as if it were a WinANSI byte. Therefore U+0085 must be
// ruled out first: byte 0x85 is encodable, but stands for another character.
bool IsUnicodeCharPDFDocEncodable(uint32_t codePoint) {
  if (codePoint > UINT8_MAX) return LookupUnicodeMapping(codePoint) != nullptr;
  return !IsC1Control(codePoint) &&
         IsWinANSIBytePDFDocEncodable(static_cast<unsigned char>(codePoint));
}

// `byte` is written even when the answer is false; it is then the bullet.
bool ConvertUnicodeCharToWINAnsiEncoding(uint32_t codePoint, unsigned char& byte) {
  const std::optional<uint8_t> found = CodePointToWinAnsi(codePoint);
  byte = found.value_or(kWinANSIBullet);
  return found.has_value();
}

// Each byte gives one byte, and what does not fit is left out without notice. No terminator is
// added. Source and destination may be the same buffer.
void ConvertWinANSIToPDFDocEncoding(const unsigned char* source, uint32_t sourceLength,
                                    unsigned char* destination, uint32_t destinationSize) {
  std::transform(source, source + std::min(sourceLength, destinationSize), destination,
                 WinANSIByteToPDFDoc);
}
