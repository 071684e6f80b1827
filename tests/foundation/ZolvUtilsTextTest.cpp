// The library's strings as host texts, string objects and PDF text strings.
#include "common/miZStrings.h"
#include "foundation/velkzolvutils.h"
#include "foundation/velkzolvutilspdftext.h"
#include "foundation/velkzolvutilsqob.h"
#include "foundation/velkzolvutilstext.h"
#include "host/Documents.h"
#include "host/Encodings.h"
#include "host/Texts.h"
#include "support/Bytes.h"
#include "support/EStrs.h"
#include "support/Faults.h"
#include "support/PluginTest.h"
#include "support/TestAllocator.h"

using namespace std::literals;

namespace {

using EncodingUsed = ConvertVELKStringToPDFDocEncodingOrZolvaneUnicode_EncodingUsed;

// The library has no advanced allocator of its own.
class AdvancedAllocator final : public AdvancedAllocatorBase {
 public:
  // Keeps a reference only, so `base` must outlive this object.
  explicit AdvancedAllocator(AllocatorBase& base) : base(base) {}

  // Reference counts are those of `base`; this object has none of its own.
  uint32_t AddReference() const override { return base.AddReference(); }
  uint32_t ReleaseReference() const override { return base.ReleaseReference(); }
  void* GeneralAllocateMemory(uint32_t size, LifeTimeCode lifeTime) override {
    return base.GeneralAllocateMemory(size, lifeTime);
  }
  void* GeneralAllocateMemory(uint32_t size) override { return base.GeneralAllocateMemory(size); }
  void* ShrinkBlock(void* block, uint32_t size) override { return base.ShrinkBlock(block, size); }
  void* GrowBlock(void* block, uint32_t oldSize, uint32_t newSize) override {
    return base.GrowBlock(block, oldSize, newSize);
  }
  void GeneralDeAllocateMemory(void* block) override { base.GeneralDeAllocateMemory(block); }

 private:
  AllocatorBase& base;
};

VELKString String(const std::wstring& text) {
  return {text.data(), static_cast<uint32_t>(text.size())};
}

class ZolvUtilsTextTest : public PluginTest {
 protected:
  ZolvUtilsTextTest() {
    VELKStringSetDefaultAllocator(&TestAllocator::Immortal());
    VELKURL::VELKURLSetDefaultAllocator(&TestAllocator::Immortal());
  }

  // Copies the bytes and frees the block through `allocator`. This also suits blocks obtained
  // through `advanced`, which forwards every request there.
  std::string TakeBlock(char* block, int32_t length) {
    std::string bytes(block, length);
    allocator.GeneralDeAllocateMemory(block);
    return bytes;
  }

  QobObj Write(const std::wstring& text, bool allowPDFDoc = true) {
    return CreateQobTextStringFromVELKString(&document, String(text), false, &allocator,
                                             allowPDFDoc);
  }

  std::wstring Read(QobObj string) {
    return VELKStringFromQobString(&string, &allocator).GetSTLWString();
  }

  TestAllocator allocator;
  // Declared after `allocator` because it is built on it.
  AdvancedAllocator advanced{allocator};
  host::Document document;
};

TEST_F(ZolvUtilsTextTest, StringsGoThroughHostTextsUnchanged) {
  const HostText text(ZSTextNewFromVELKString(String(L"aé😀"), &allocator));
  EXPECT_EQ(text->units, u"aé😀");
  // The same host text is set again each time, so the empty string must replace the earlier
  // content. The 400 emoji take 800 UTF-16 units.
  for (const std::wstring& content : {L""s, std::wstring(400, L'😀')}) {
    ZSTextSetFromVELKString(text.get(), String(content), &allocator);
    EXPECT_EQ(VELKStringFromZSText(text.get(), &advanced).GetSTLWString(), content);
  }
  EXPECT_EQ(VELKStringFromZString(IDS_LANGUAGE, &advanced).GetSTLString(), "ENU");
  // An unknown string number gives an empty string, not an error.
  EXPECT_EQ(VELKStringFromZString(-1, &advanced).size(), 0U);
  ZSFreeWrapper_unix(ZolvSupport_AllocateMemory(1));
}

TEST_F(ZolvUtilsTextTest, AHostErrorDestroysOnlyTheTextsMadeOnTheWay) {
  const HostText callers(ZSExtra_NewText());
  const Raising setting(ZSExtra_SetTextSizedUnicode, kErrNoMemory);
  EXPECT_THROW(ZSTextSetFromVELKString(callers.get(), String(L"a"), &allocator),
               VELKMemoryException);
  // Here the library made the host text itself and has to destroy it when setting it fails.
  EXPECT_THROW(ZSTextNewFromVELKString(String(L"a"), &allocator), VELKMemoryException);

  const Raising reading(ZSExtra_GetUnicode, kErrGeneral);
  EXPECT_THROW(VELKStringFromZString(IDS_LANGUAGE, &advanced), VELKZolvException);
  EXPECT_THROW(Read(document.AddString(std::string(400, 'a'))), VELKZolvException);
  // What remains is the fixture's document and the caller's own text. The texts made on the way
  // are gone, and the caller's was not destroyed by the failed call.
  EXPECT_EQ(host::Leaks(), "1 document, 1 text");
}

TEST_F(ZolvUtilsTextTest, ReadsTextStrings) {
  // UTF-16 is recognised by both bytes FE FF: FE alone is þ, and the pair alone is an empty text.
  // Other strings are read byte by byte as PDFDocEncoding, where 80 is • and A0 is €.
  const std::pair<std::string, std::wstring> cases[] = {
      {"", L""},
      {"\xFE", L"þ"},
      {"a\x80\x95", L"a•Ł"},
      {"\xFE\xFF", L""},
      {"\xFE\xFF\0A\xD8\x3D\xDE\0"s, L"A😀"},
      {std::string(400, '\xA0'), std::wstring(400, L'€')},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Read(document.AddString(bytes)), text);
    const auto length = static_cast<int32_t>(bytes.size());
    EXPECT_EQ(VELKStringFromQobText(bytes.data(), length, &allocator).GetSTLWString(), text);
  }
  // After the mark an odd number of bytes cannot form UTF-16 units, so the string is refused.
  EXPECT_THROW(Read(document.AddString("\xFE\xFF\0"s)), VELKZolvException);
  EXPECT_THROW(Read(document.AddInteger(1)), VELKZolvException);
  EXPECT_THROW(VELKStringFromQobText("a", -1, &allocator), VELKZolvException);

  // A URL takes the string's bytes as they are: FE FF stays in it and is not read as a UTF-16
  // mark. The comparison ends at the null byte.
  const QobObj url = document.AddString("\xFE\xFF/a\0b"s);
  EXPECT_STREQ(
      reinterpret_cast<const char*>(VELKURLFromQobString(&url, &allocator).GetConstCString()),
      "\xFE\xFF/a");
}

TEST_F(ZolvUtilsTextTest, FetchesAStringsBytesAgainAfterAllocating) {
  // Static, so the replacement below can use both without capturing anything.
  static int fetches;
  static decltype(Qob_GetStringBytes)::Procedure original;
  original = host::Replace(Qob_GetStringBytes, [](QobObj string, int32_t* length) {
    if (++fetches == 2) throw host::Raised{kErrGeneral};
    return original(string, length);
  });
  // With 298 bytes a single fetch is enough, since a second would raise. One byte more makes the
  // library allocate and fetch again, and the error from that fetch must come through.
  EXPECT_EQ(Read(document.AddString(std::string(298, 'a'))).size(), 298U);
  fetches = 0;
  EXPECT_THROW(Read(document.AddString(std::string(299, 'a'))), VELKZolvException);

  fetches = 0;
  int32_t length = 0;
  const QobObj string = document.AddString("a\0b"s);
  // Copying fetches twice even for a short string, so this call fails on its second fetch. The
  // next one makes fetches three and four and succeeds.
  EXPECT_THROW(GetCopyOfQobStringValue(string, length, &allocator), VELKZolvException);
  char* copy = GetCopyOfQobStringValue(string, length, &allocator);
  EXPECT_EQ(TakeBlock(copy, length), "a\0b"s);
}

TEST_F(ZolvUtilsTextTest, MakesMarkedBlocks) {
  int32_t length = 0;
  char* block = GetQobTextFromVELKString(String(L"A😀"), &advanced, length);
  EXPECT_EQ(TakeBlock(block, length), "\xFE\xFF\0A\xD8\x3D\xDE\0"s);
  // An empty string still gets its mark here, whereas an empty text string object stays without
  // one.
  block = GetQobTextFromVELKString(VELKString(), &advanced, length);
  EXPECT_EQ(TakeBlock(block, length), "\xFE\xFF");

  unsigned char bytes[] = "12345";
  // Bytes are swapped in pairs, and an odd last byte stays where it is.
  FlipUTF16Endian(bytes, 5);
  EXPECT_STREQ(reinterpret_cast<char*>(bytes), "21435");
}

TEST_F(ZolvUtilsTextTest, ChecksAndFindsObjects) {
  const QobObj name = document.AddName("a");
  EXPECT_TRUE(QobObjIsValid(name, kQobName));
  // An empty reference is not valid even when a null object is asked for.
  EXPECT_FALSE(QobObjIsValid(name, kQobString) || QobObjIsValid({}, kQobNull));

  const QobObj array = document.AddArray({document.AddString("a"), document.AddName("a"), name});
  // The string "a" at index 0 does not match the name "a", and of the two equal names the first is
  // reported.
  EXPECT_EQ(QobArrayFind(array, name), 1);
  EXPECT_EQ(QobArrayFind(array, document.AddName("b")), -1);
  EXPECT_EQ(Guarded([&] { QobArrayFind(name, name); }), kErrBadArgument);
}

TEST_F(ZolvUtilsTextTest, WritesStringObjects) {
  // One byte per character is used only if the whole text fits: 中 turns é into UTF-16 as well.
  // Text starting with þÿ would begin with the bytes FE FF and be taken for UTF-16, so it is
  // written as UTF-16. A leading U+FEFF is not doubled, and an empty text gets no mark.
  const struct {
    std::wstring text;
    bool allowPDFDoc;
    std::string bytes;
  } cases[] = {
      {L"é•Ł", true, "\xE9\x80\x95"},
      {L"é中", true, "\xFE\xFF\0\xE9\x4E\x2D"s},
      {L"\n", true, "\xFE\xFF\0\n"s},
      {L"þÿ", true, "\xFE\xFF\0\xFE\0\xFF"s},
      {L"A😀", false, "\xFE\xFF\0A\xD8\x3D\xDE\0"s},
      {L"\uFEFFA", true, "\xFE\xFF\0A"s},
      {L"", false, ""},
  };
  for (const auto& [text, allowPDFDoc, bytes] : cases) {
    EXPECT_EQ(host::ValueOf<std::string>(Write(text, allowPDFDoc)), bytes);
  }

  const Raising fault(Qob_NewString, kErrNoMemory);
  EXPECT_THROW(Write(std::wstring(400, L'a')), VELKMemoryException);
}

TEST_F(ZolvUtilsTextTest, WinANSITextKeepsEveryCharacter) {
  // Tabs and line ends stay single bytes here, unlike the lone newline that becomes UTF-16 in
  // WritesStringObjects. A no-break space forces UTF-16, because its byte A0 would read back as €.
  const struct {
    std::wstring text;
    std::string pdfDoc;  // Empty where the text needs UTF-16.
  } cases[] = {
      {L"a\tb\r\nc", "a\tb\r\nc"},
      {L"€•é˜", "\xA0\x80\xE9\x1F"},
      {L"a\u00A0b", ""},
      {L"\u00AD\t", ""},
      {L"þÿ€", ""},
  };
  for (const auto& [text, pdfDoc] : cases) {
    const std::vector<unsigned char> winANSI = Iconv<unsigned char>(text, "CP1252");
    const QobObj string = CreateQobTextStringFromWinANSI(&document, winANSI.data(), SizeOf(winANSI),
                                                         true, &allocator);
    EXPECT_EQ(host::ValueOf<std::string>(string), pdfDoc.empty() ? Marked(text) : pdfDoc);
    EXPECT_EQ(Read(string), text);
    EXPECT_TRUE(host::ObjectOf(string).indirect);
  }
}

TEST_F(ZolvUtilsTextTest, TheEncodedStringWritesTheSameTextStrings) {
  const QobObj dictionary = document.AddDictionary();
  const ZSAtom key = Core_AtomFromString("Title");
  std::wstring controls;
  // As single bytes these controls would read back as other characters, 80 as • and 95 as Ł, so
  // both writers have to choose UTF-16 for them.
  for (wchar_t control = 0x80; control <= 0x9F; ++control) controls += control;
  for (const std::wstring& text : {L"é•Ł€"s, L"a\u0085b"s, L"\u009F"s, controls, L"þÿ"s, L"中😀"s}) {
    EStrQobDictPut(dictionary, key, Str(text));
    const QobObj written = host::EntryOf(dictionary, "Title");
    EXPECT_EQ(host::ValueOf<std::string>(Write(text)), host::ValueOf<std::string>(written));
    EXPECT_EQ(Read(written), text);
  }
}

TEST_F(ZolvUtilsTextTest, TheHostReadsEveryEncodableCharacterBack) {
  std::wstring encodable;
  // Goes beyond the first plane because the low 16 bits of U+12212 equal those of U+2212; a lookup
  // on a shortened value would accept it and spoil the count.
  for (wchar_t codePoint = 0; codePoint <= 0x12212; ++codePoint) {
    if (IsUnicodeCharPDFDocEncodable(codePoint)) encodable += codePoint;
  }
  EXPECT_EQ(encodable.size(), 95U + 94 + 38);
  const QobObj string = Write(encodable);
  // All 227 characters take one byte each. They are in ascending order, so the text does not begin
  // with þÿ, which would force UTF-16.
  EXPECT_EQ(host::ValueOf<std::string>(string).size(), encodable.size());
  EXPECT_EQ(Read(string), encodable);

  for (const wchar_t codePoint : encodable) {
    // The host's own encoder decides which characters Windows-1252 has. For the others the library
    // reports false and gives 95, the byte of •, which is then what reads back.
    const auto [bytes, exact] =
        host::Encode(std::u16string(1, static_cast<char16_t>(codePoint)), kZSEncodingWinANSI);
    unsigned char byte = 0;
    EXPECT_EQ(ConvertUnicodeCharToWINAnsiEncoding(codePoint, byte), exact);
    EXPECT_EQ(static_cast<char>(byte), exact ? bytes[0] : '\x95');
    const QobObj viaWinANSI =
        CreateQobTextStringFromWinANSI(&document, &byte, 1, false, &allocator);
    EXPECT_EQ(Read(viaWinANSI), std::wstring(1, exact ? codePoint : L'•'));
  }
}

TEST_F(ZolvUtilsTextTest, FillsBuffersWithWholeCharacters) {
  using Filled = std::pair<std::string, uint32_t>;
  // Returns the bytes written and the characters consumed. Both counts start at 99, so a converter
  // that forgets to set one is noticed even when it writes nothing.
  const auto fill = [](auto convert, const wchar_t* text, uint32_t size, auto&... more) {
    std::vector<unsigned char> buffer(size);
    uint32_t written = 99, consumed = 99;
    convert(String(text), buffer.data(), size, written, consumed, more...);
    return Filled({buffer.begin(), buffer.begin() + written}, consumed);
  };
  // CR LF becomes a single LF, but both characters count as consumed.
  EXPECT_EQ(fill(ConvertVELKStringToPDFDocEncoding, L"a\r\nb", 9), Filled("a\nb", 4));
  // A CR alone becomes LF as well. 中 is U+4E2D, has no byte of its own and leaves its low byte 2D.
  // The four bytes are then full, so z is not consumed.
  EXPECT_EQ(fill(ConvertVELKStringToPDFDocEncoding, L"\r•\n中z", 4), Filled("\n\x80\n\x2D", 4));
  // One byte cannot hold the two-byte mark, so nothing is written at all.
  EXPECT_EQ(fill(ConvertVELKStringToZolvaneUnicode, L"a", 1), Filled("", 0));
  // After the mark three bytes are left, too few for the four of 😀. The pair is not split, and
  // nothing is consumed.
  EXPECT_EQ(fill(ConvertVELKStringToZolvaneUnicode, L"😀a", 5), Filled("\xFE\xFF", 0));
  EXPECT_EQ(fill(ConvertVELKStringToZolvaneUnicode, L"ab", 4), Filled("\xFE\xFF\0a"s, 1));

  const auto either = ConvertVELKStringToPDFDocEncodingOrZolvaneUnicode;
  EncodingUsed used = {};
  // The caller learns from `used` which encoding was chosen; the choice follows the same rules as
  // for string objects.
  EXPECT_EQ(fill(either, L"Ł", 9, used), Filled("\x95", 1));
  EXPECT_EQ(used, EncodingUsed::PDFDocEncoding);
  EXPECT_EQ(fill(either, L"þÿ", 9, used), Filled("\xFE\xFF\0\xFE\0\xFF"s, 2));
  EXPECT_EQ(used, EncodingUsed::Unicode);
  EXPECT_EQ(fill(either, L"\u0085", 9, used), Filled(Marked(L"\u0085"), 1));
  EXPECT_EQ(used, EncodingUsed::Unicode);

  const VELKString mixed = String(L"a中b");
  VELKString::const_iterator at = mixed.begin();
  // The iterator is advanced by the check and ends up behind the first character that does not
  // fit, here on the b after 中.
  EXPECT_FALSE(IsVELKStringRangePDFDocEncodable(at, mixed.end()));
  EXPECT_EQ(*at, L'b');
}

}  // namespace
