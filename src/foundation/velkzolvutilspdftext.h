// Writing PDF text strings: PDFDocEncoding, or FE FF and big-endian UTF-16. Where there is a
// choice, a text that starts with U+00FE U+00FF is written as UTF-16, lest those be read back as
// the mark.
#pragma once

#include "foundation/velkstring.h"
#include "foundation/velkzolvutilsencodings.h"
#include "zolvane/qob.h"

// Leaves `begin` behind the first code point that is not encodable.
bool IsVELKStringRangePDFDocEncodable(VELKString::const_iterator& begin,
                                      const VELKString::const_iterator& end);
bool IsVELKStringPDFDocEncodable(const VELKString& string);

// These fill `buffer` with whole code points, and tell the bytes that they wrote and the code
// points that they took.

// CR, LF and CR LF each become one LF. Of a character that is not encodable, the low byte is kept.
void ConvertVELKStringToPDFDocEncoding(const VELKString& string, unsigned char* buffer,
                                       uint32_t size, uint32_t& written, uint32_t& consumed);
void ConvertVELKStringToZolvaneUnicode(const VELKString& string, unsigned char* buffer,
                                       uint32_t size, uint32_t& written, uint32_t& consumed);

enum class ConvertVELKStringToPDFDocEncodingOrZolvaneUnicode_EncodingUsed : int32_t {
  Unicode = 0,
  PDFDocEncoding = 1
};

// Uses PDFDocEncoding when every character is encodable.
void ConvertVELKStringToPDFDocEncodingOrZolvaneUnicode(
    const VELKString& string, unsigned char* buffer, uint32_t size, uint32_t& written,
    uint32_t& consumed, ConvertVELKStringToPDFDocEncodingOrZolvaneUnicode_EncodingUsed& used);

// New string objects. The allocator gives scratch space, and host errors become exceptions.
// WinANSI text is written in PDFDocEncoding, tab and line ends included, when that has every
// character.
QobObj CreateQobTextStringFromWinANSI(QobDoc document, const unsigned char* bytes, uint32_t length,
                                      bool indirect,
                                      const VELKRefcountPointer<AllocatorBase>& allocator);
// An empty string has no mark, and a leading U+FEFF serves as the mark.
QobObj CreateQobTextStringFromVELKString(QobDoc document, const VELKString& string, bool indirect,
                                         const VELKRefcountPointer<AllocatorBase>& allocator,
                                         bool allowPDFDoc);
