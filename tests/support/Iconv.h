// The C library's converter, as the source of expected values.
#pragma once

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <string_view>
#include <vector>

// The units of `text` in another encoding, which must have all its characters.
template <typename Unit>
std::vector<Unit> Iconv(std::wstring_view text, const char* encoding) {
  std::wstring source(text);
  std::vector<Unit> result(text.size() * 4 + 1);
  char* from = reinterpret_cast<char*>(source.data());
  char* to = reinterpret_cast<char*>(result.data());
  size_t fromLeft = source.size() * sizeof(wchar_t);
  size_t toLeft = result.size() * sizeof(Unit);
  const iconv_t converter = iconv_open(encoding, "WCHAR_T");
  EXPECT_EQ(iconv(converter, &from, &fromLeft, &to, &toLeft), 0U) << encoding;
  iconv_close(converter);
  result.resize(result.size() - toLeft / sizeof(Unit));
  return result;
}

inline std::vector<unsigned char> InUTF8(std::wstring_view text) {
  return Iconv<unsigned char>(text, "UTF-8");
}

// Also the bytes of PDFDocEncoding and WinANSI for most of their letters, þ and ÿ among them.
inline std::string InLatin1(std::wstring_view text) {
  const std::vector<char> bytes = Iconv<char>(text, "ISO-8859-1");
  return {bytes.begin(), bytes.end()};
}

inline std::vector<unsigned short> InUTF16(std::wstring_view text) {
  return Iconv<unsigned short>(text, "UTF-16LE");
}
