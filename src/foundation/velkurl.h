// A URL as a value: its bytes and their terminator, shared between copies.
//
// A malformed URL throws `VELKInvalidURLException`, lack of memory `VELKMemoryException`, and any
// other failure `VELKRuntimeException`. An operation that throws leaves the text as it was.
#pragma once

#include "foundation/velkmemstorage.h"
#include "foundation/velkstring.h"
#include "foundation/velkurlanswerer.h"
#include "netrova/errors.h"

// What to compare, and how. Hosts are always compared without regard to case, fragments never.
using _VELKURLCompareFlags = uint32_t;
enum : _VELKURLCompareFlags {
  kVELKURLCompareScheme = 0x0001,
  kVELKURLCompareUser = 0x0002,
  kVELKURLComparePassword = 0x0004,
  kVELKURLCompareHost = 0x0008,
  kVELKURLComparePort = 0x0010,
  kVELKURLComparePath = 0x0020,
  kVELKURLCompareQuery = 0x0040,
  kVELKURLCompareAll = 0x007F,
  kVELKURLCompareFoldUser = 0x0100,
  kVELKURLCompareFoldPassword = 0x0200,
  kVELKURLCompareFoldPath = 0x0400,
  kVELKURLCompareFoldQuery = 0x0800,
  kVELKURLCompareRelation = 0x2000  // Without it, URLs are only equal or different.
};

enum class VELKURLRelation : uint32_t {
  Different = 0,
  Equal = 1,
  SameDirectory = 2,
  OtherIsBelow = 3,  // The other lies below this one's directory.
  ThisIsBelow = 4
};

// No bit of these is read.
using _VELKURLCanonicalizeFlags = uint32_t;
using _VELKURLEncodeHowFlags = uint32_t;
using _VELKURLEncodeWhatFlags = uint32_t;
using _VELKURLDecodeFlags = uint32_t;

struct VELKURLParts;

class VELKURL {
 public:
  using Answerer = VELKRefcountPointer<VELKURLQuestionAnswerer>;

  // URLs that are given no answerer take their memory from this allocator, and so does every
  // conversion from or to a `VELKString`. Until there is one they run out of memory.
  static void VELKURLSetDefaultAllocator(const VELKRefcountPointer<AllocatorBase>& allocator);

  VELKURL();
  explicit VELKURL(const Answerer& answerer);
  explicit VELKURL(const unsigned char* text);
  VELKURL(const unsigned char* text, const Answerer& answerer);
  explicit VELKURL(const VELKString& string);
  VELKURL(const VELKString& string, const Answerer& answerer);
  explicit VELKURL(const VELKURLParts& parts);

  VELKURL& operator=(const unsigned char* text);
  // Stores Latin-1 when the string fits it, and otherwise UTF-8 with percent escapes. Either way
  // the bytes that shape a URL, "/?#&=%", stay as they are.
  VELKURL& operator=(const VELKString& string);
  // Reuses the URL's block where it can. `text` may be the end of the URL's own.
  void DestructiveCopyBufferToStorage(const unsigned char* text);

  // With the terminator; 0 when nothing is stored.
  uint32_t GetLength() const { return storage.GetSize(); }
  // The text, never null, and valid until the URL changes. The first form makes it private.
  unsigned char* GetCString();
  const unsigned char* GetConstCString() const;

  // Decodes the escapes only when they spell UTF-8 beyond ASCII; otherwise the bytes are Latin-1.
  // The escapes of "%" and of the delimiters, ":/?#[]@!$&'()*+,;=", are never decoded, so that the
  // string names the same login and server.
  VELKString CreateVELKString() const;
  static void AppendURLSectionToVELKString(const unsigned char* text, uint32_t count,
                                           VELKString& string);

  // Never throws.
  bool IsValid() const;
  bool IsAbsolute() const;
  void ParseIntoComponents(VELKURLParts* parts) const;
  // The path's last segment, within the URL's text; null when it is empty.
  const unsigned char* ParseFileName(uint32_t* length) const;
  void CreateFromComponents(const VELKURLParts& parts);

  // Throws `VELKRuntimeException` unless the URL is absolute.
  void MakeCanonical(_VELKURLCanonicalizeFlags flags);
  void MakeAbsolute(const VELKURL& base) { MakeAbsolute(base.GetConstCString()); }
  void MakeAbsolute(const unsigned char* base);
  void RemoveFragmentIfAny();

  // Whether the two are equal in everything but their fragments.
  bool Compare(const VELKURL& other) const;
  bool Compare(const unsigned char* other) const;
  VELKURLRelation CompareAdvanced(const VELKURL& other, _VELKURLCompareFlags flags) const;
  VELKURLRelation CompareAdvanced(const unsigned char* other, _VELKURLCompareFlags flags) const;

  // Reserved: they change nothing and answer 0.
  void Encode(_VELKURLEncodeHowFlags, _VELKURLEncodeWhatFlags) {}
  uint32_t Decode(_VELKURLDecodeFlags) { return 0; }
  uint32_t AnalyzeEncodingState() const { return 0; }
  bool HasUnsafeChars(bool) const { return false; }
  uint32_t Hash(bool, HashCallback, void*) const { return 0; }

  [[noreturn]] void ThrowExceptionFromNRCUErrorCode(YXFError error) const;

 private:
  static inline unsigned char m_sEmptyString[] = "";

  const char* Text() const { return reinterpret_cast<const char*>(GetConstCString()); }
  // A private URL on the same answerer, with `length` bytes for the caller to fill in.
  VELKURL Blank(uint32_t length) const;
  // Takes the text that `produce(out, &size, &error)` gives.
  template <typename Produce>
  void ReplaceText(const Produce& produce);

  VELKMemStorage storage;
};

// A URL in pieces. A piece is not terminated, and has length 0 when it is missing. The pieces of a
// parsed URL point into its text, which the record keeps for as long as it lives, whatever is done
// with its `url`.
struct VELKURLParts {
  enum class SchemeID : uint32_t { None = 0, Other = 1, HTTP = 2, HTTPS = 3, FTP = 4, File = 5 };

  struct Piece {
    uint32_t length = 0;
    const unsigned char* text = nullptr;
  };

  // Sets `schemeID` from `scheme`.
  void SetSchemeID();
  // Whether the port is 0 or the scheme's own.
  bool PortIsDefault() const;

  VELKURL url;  // The parsed URL.
  SchemeID schemeID = SchemeID::None;
  Piece scheme;
  Piece user;
  Piece password;
  Piece host;
  uint32_t port = 0;
  Piece path;
  Piece query;     // With its "?".
  Piece fragment;  // With its "#".

 private:
  friend VELKURL;

  VELKURL parsedText;
};
