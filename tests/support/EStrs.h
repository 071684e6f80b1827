// Encoded strings and marked strings for tests.
#pragma once

#include "common/miEStr.h"
#include "support/Iconv.h"

// The mark and the big-endian units, without a terminator.
inline std::string Marked(std::wstring_view text) {
  const std::vector<char> units = Iconv<char>(text, "UTF-16BE");
  return "\xFE\xFF" + std::string(units.begin(), units.end());
}

// The same, with a `c_str` that is a marked string.
inline std::string Terminated(std::wstring_view text) { return Marked(text) + '\0'; }

// A record that a test owns.
class Str {
 public:
  explicit Str(EStr adopted) : owner(adopted) {}
  explicit Str(const std::string& bytes, ESEncoding encoding = kESEPDFDoc)
      : owner(EStrNewImpl((bytes + '\0').c_str(), encoding)) {}
  explicit Str(std::wstring_view text) : Str(Marked(text), kESEUnicode) {}

  operator EStr() const { return owner.get(); }
  EStr operator->() const { return owner.get(); }
  EStr Get() const { return owner.get(); }

 private:
  EStrOwner owner;
};

// The content, or "(null)". It also checks the terminator.
inline std::string Bytes(EStr str) {
  if (str == nullptr) return "(null)";
  EXPECT_LE(EStrGetLen(str) + 2, str->capacity);
  EXPECT_EQ(ReadOneUniChar(EStrGetBytes(str) + EStrGetLen(str), 2), 0);
  return {EStrGetBytes(str), static_cast<size_t>(EStrGetLen(str))};
}

using Encoded = std::pair<ESEncoding, std::string>;

inline Encoded State(EStr str) { return {EStrGetEncoding(str), Bytes(str)}; }
inline Encoded PDFDoc(const std::string& bytes) { return {kESEPDFDoc, bytes}; }
inline Encoded Unicode(std::wstring_view text) { return {kESEUnicode, Marked(text)}; }
