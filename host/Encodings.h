// Conversions between UTF-16 and the encodings that the stand-in knows.
#pragma once

#include <bit>
#include <string>
#include <string_view>

#include "zolvane/encodings.h"

namespace host {

template <typename String>
struct Converted {
  String string;
  bool exact = true;  // False when something had to be replaced.
};

// What cannot be converted becomes "?" in bytes, and U+FFFD in units. An unknown encoding raises.
Converted<std::string> Encode(std::u16string_view units, ZSHostEncoding encoding);
Converted<std::u16string> Decode(std::string_view bytes, ZSHostEncoding encoding);

// An odd last byte is dropped.
std::u16string UnitsFromBytes(std::string_view bytes, std::endian order);
std::string BytesFromUnits(std::u16string_view units, std::endian order);

// The first that holds the units of `preferred`, PDFDocEncoding, Shift-JIS and UTF-8.
ZSHostEncoding BestEncoding(std::u16string_view units, ZSHostEncoding preferred);

// A buffer that a plug-in passed in. A negative size raises.
std::string_view SizedBytes(const void* bytes, int32_t size);

// They are UTF-8 and PDFDocEncoding until they are set.
ZSHostEncoding UIEncoding();
void SetUIEncoding(ZSHostEncoding encoding);
void SetDocEncoding(ZSHostEncoding encoding);

void ProvideEncodings();

}  // namespace host
