// A value class over one host text, and functions over terminated UTF-16.
//
// Host errors pass through every member. Like any owner, a `CZSText` lives outside the guarded
// bodies that use it; see Guard.h.
#pragma once

#include "common/HostOwners.h"
#include "common/miZStrings.h"
#include "zolvane/qob.h"

// An object may hold no text at all, which reads like an empty one.
class CZSText {
 public:
  // A byte form of the text. Some take an `extra` argument.
  enum encodingType : int32_t {
    encPDText = 0,          // PDFDocEncoding, or FE FF and big-endian UTF-16.
    encScript = 1,          // `extra` is the script.
    encHostEncoding = 2,    // `extra` is the encoding.
    encPDFDocEncoding = 3,  // The host's encoding for documents.
    encUILanguage = 4,      // The host's encoding for the user interface.
    encUnicode = 5,         // `extra` is one of the formats below.
    encPDFTextString = 6,   // Always FE FF and big-endian UTF-16. For copies only.
  };
  static constexpr ZSUnicodeFormat ufUTF16BE = kZSUTF16BigEndian;
  static constexpr ZSUnicodeFormat ufUTF16Host = kZSUTF16Host;
  static constexpr ZSUnicodeFormat ufUTF8 = kZSUTF8;

  // The usual `extra` argument.
  static int32_t getDefaultFormat(encodingType type);

  CZSText();
  explicit CZSText(ZSConstText source);  // Null gives no text.
  explicit CZSText(uint32_t value);
  explicit CZSText(char character);  // Of PDFDocEncoding.
  // The text of a string, stream or name; empty for any other object. The bytes are a PDF text
  // string, unless `isEncoded` says that they are in `script` or, with `kZSScriptNone`, in the
  // host's encoding for documents.
  CZSText(QobObj object, ZSBool isEncoded, ZSScript script);
  CZSText(const CZSText& other);
  CZSText& operator=(const CZSText& other);
  ~CZSText() = default;

  // The object keeps it. Null when there is none.
  ZSText get() const { return text.get(); }

  // Makes an empty text when there is none.
  void ensure();
  // Leaves no text.
  void erase(bool unused = false);

  // Setting. The source may be part of this object. A null string is empty; lengths count bytes.
  void set(ZSConstText source);
  void set(StrIDS id);
  void set(int32_t value);
  void set(const ZSUTF16* units, int32_t lengthOrZeroIfTerminated, ZSUnicodeFormat format);
  void set(const char* string, encodingType type, int32_t extra);
  void set(const char* bytes, int32_t length, encodingType type, int32_t extra);

  // A terminated copy for the caller to free. Null when the text is empty, the type unknown or
  // memory short. `length` may be null, and leaves the terminator out.
  char* getStringCopy(int32_t* length, encodingType type, int32_t extra) const;
  // The same, but only lent, until the text changes or the next call. `encUnicode` is always
  // `ufUTF16Host`.
  const char* getString(int32_t* length, encodingType type, int32_t extra) const;
  int32_t len(encodingType type, int32_t extra) const;

  // These count UTF-16 units.
  uint32_t charLen() const;
  ZSUTF16 operator[](uint32_t index) const;  // 0 beyond the end.
  int32_t find(ZSConstText sought) const;    // -1 when it is absent.

  bool isEmpty() const;
  // Whether `encPDText` gets by without UTF-16.
  bool canPDEncode() const;
  ZSAtom getZSAtom() const;                // The null atom for an empty text.
  ZSHostEncoding getBestEncoding() const;  // 0 for an empty text.
  int32_t valueAsZSInt32() const;

  // No text sorts before every text.
  int32_t compare(ZSConstText other) const;
  int32_t compareCaseSensitive(ZSConstText other) const;

  CZSText& operator+=(ZSConstText tail);
  CZSText operator+(ZSConstText tail) const;
  void appendInt32(int32_t value);
  // Always in decimal. With any radix but 10, the value's bits are read as signed.
  void appendUns32(uint32_t value, int16_t radix);
  void makeEmpty();
  void replace(const CZSText& from, const CZSText& to);
  void replace(const char* fromAscii, const CZSText& to);

  // When memory is too short for a working copy, these three leave the text as it is.

  // Writes the digits of one system in another. Each is named by its entry in `ucZeroDigits`.
  void replaceDigits(uint32_t from, uint32_t to);
  // Removes white space at both ends, or everywhere. No text is left when nothing else is.
  void stripSpaces(bool everywhere);
  // CR, LF, CR LF and LF CR each become one LF.
  void normalizeEndOfLineFast();

  // Positions in these two are byte offsets into the `ufUTF16Host` form.

  // Takes what stands between `from` and `to`, either of which may be empty; the rest of the text
  // when `to` does not follow. Answers where to go on, or 0 when `from` is not found.
  int32_t snarf(int32_t start, const CZSText& from, const CZSText& to, CZSText& out) const;
  // Takes the comma-separated field at `*position`, trimmed, and moves behind its comma. Double
  // quotes protect commas, and a backslash drops the unit after it. False for an empty field.
  bool snarfEntry(uint32_t* position, CZSText& out, ZSBool unused) const;

 private:
  explicit CZSText(HostText owned) : text(std::move(owned)) {}

  // Never null.
  const ZSUTF16* units() const;
  // Unlike in `set`, a count of 0 is an empty text.
  void setUnits(const ZSUTF16* first, size_t count);
  // Null when the text is empty or memory short.
  ZSUTF16* copyUnits() const;
  void appendAndDestroy(ZSText tail);

  HostText text;
  mutable HostString cachedPDText;  // What `getString` last lent as `encPDText`.
};

// The digit zero of twenty digit systems, and then 0. Ethiopic and Tamil have no zero: they are
// named by the code point before their digit one.
inline constexpr uint32_t kEthiopicZero = 0x1368;
inline constexpr uint32_t kTamilZero = 0x0BE6;
inline constexpr uint32_t ucZeroDigits[] = {
    0x0030, 0x0660,     0x06F0,        0x0966, 0x09E6, 0x0A66, 0x0AE6,
    0x0B66, kTamilZero, 0x0C66,        0x0CE6, 0x0D66, 0x0E50, 0x0ED0,
    0x0F20, 0x1040,     kEthiopicZero, 0x17E0, 0x1810, 0xFF10, 0};

bool IsValidZeroDigit(uint32_t codePoint);

// Terminated UTF-16 in the machine's byte order.

// Null when the needle is absent; the haystack itself when it is empty.
const ZSUTF16* utf16strstr(const ZSUTF16* haystack, const ZSUTF16* needle);
uint32_t utf16len(const ZSUTF16* units);
uint32_t utf16bytelen(const ZSUTF16* units);  // 0 for null.

// These keep the low byte of each unit and answer the number of bytes, which is 0 when a pointer is
// null. When all units fit `size`, a terminator follows them, so there must be room for `size` + 1.
int utf16tomb(char* destination, ZSUTF16 unit);
uint32_t utf16tombs(char* destination, const ZSUTF16* source, uint32_t size);

// Like `atoi`.
int unix_wtoi(const ZSUTF16* units);
int unix_wtoi(const wchar_t* characters);

// The decoded contents of a stream object, not terminated, for the caller to free. Null, with a
// length of 0, when there are none or memory is short.
char* getStreamBuff(QobObj object, uint32_t& length);
