// Single characters in PDFDocEncoding and WinANSI. Both agree with Latin-1 on most bytes.
#pragma once

#include <cstdint>

// A character above U+00FF that PDFDocEncoding has.
struct UnicodeToPDFDocOrWinANSIMapping {
  uint16_t codePoint;
  uint8_t pdfDoc;
  uint8_t winANSI;  // 0 when there is none.
};

// Null for any other character.
const UnicodeToPDFDocOrWinANSIMapping* LookupUnicodeMapping(uint32_t codePoint);

// No control character counts as encodable, not even a line end.
bool IsWinANSIBytePDFDocEncodable(unsigned char byte);
// A code point up to U+00FF is taken as a WinANSI byte, but for the controls U+0080 to U+009F.
bool IsUnicodeCharPDFDocEncodable(uint32_t codePoint);

// False, with a bullet as the byte, when WinANSI lacks the character.
bool ConvertUnicodeCharToWINAnsiEncoding(uint32_t codePoint, unsigned char& byte);

// Converts as many bytes as fit, in place if need be. What is not encodable becomes a bullet.
void ConvertWinANSIToPDFDocEncoding(const unsigned char* source, uint32_t sourceLength,
                                    unsigned char* destination, uint32_t destinationSize);
