// The stand-in's conversions, on which the tests of every text class lean.
#include "host/Encodings.h"
#include "host/Texts.h"
#include "support/PluginTest.h"
#include "zolvane/coretool.h"

namespace {

using namespace std::string_view_literals;
using HostTextsTest = PluginTest;

TEST_F(HostTextsTest, ConvertsEachEncodingBothWays) {
  const struct {
    ZSHostEncoding encoding;
    std::u16string_view units;
    std::string_view bytes;
  } kCases[] = {
      {kZSEncodingPDFDoc, u"˘˜•ﬁž€é", "\x18\x1F\x80\x93\x9E\xA0\xE9"},
      {kZSEncodingShiftJIS, u"日本ｱ\\~", "\x93\xFA\x96\x7B\xB1\\~"},
      {kZSEncodingUTF8, u"\0é😀"sv, "\0é😀"sv},
      {kZSEncodingWinANSI, u"€é", "\x80\xE9"},
  };
  for (const auto& [encoding, units, bytes] : kCases) {
    EXPECT_EQ(host::Encode(units, encoding).string, bytes);
    EXPECT_EQ(host::Decode(bytes, encoding).string, units);
    // A lone surrogate has no encoded form, so it becomes a question mark, in UTF-8 too.
    EXPECT_EQ(host::Encode(u"a\xD800z", encoding).string, "a?z");
  }
  EXPECT_EQ(host::Encode(std::u16string(5000, u'日'), kZSEncodingShiftJIS).string.size(), 10000U);
  // C3 opens a sequence of two bytes whose second is missing; it must give U+FFFD and not read on.
  EXPECT_EQ(host::Decode("a\xC3", kZSEncodingUTF8).string, u"a\uFFFD");
}

TEST_F(HostTextsTest, AConversionMeasuresAndSaysHowItWent) {
  // The units are big-endian here: 65 E5 is 日 and 00 61 is a.
  constexpr char kUnits[] = "\x65\xE5\0a";
  char bytes[4] = {};
  ZSConversionStatus status;
  // Without a target the call just measures: 日 takes two bytes in Shift-JIS and a takes one.
  EXPECT_EQ(CoreTool_UTF16ToEncoding(kZSEncodingShiftJIS, kUnits, 4, nullptr, 0, &status), 3);
  EXPECT_EQ(status, ZSConversionStatus::TooSmall);
  EXPECT_EQ(CoreTool_UTF16ToEncoding(kZSEncodingPDFDoc, kUnits, 4, bytes, 2, &status), 2);
  EXPECT_EQ(status, ZSConversionStatus::Substituted);
  // The conversion wrote two bytes; the terminator comes from the zeros that the array began with.
  EXPECT_STREQ(bytes, "?a");
  EXPECT_EQ(CoreTool_EncodingToUTF16(kZSEncodingUTF8, "日a", 4, bytes, 4, &status), 4);
  EXPECT_EQ(status, ZSConversionStatus::Done);
  EXPECT_EQ(std::string_view(bytes, 4), std::string_view(kUnits, 4));
  EXPECT_EQ(CoreTool_GuessEncodingOfUTF16(kUnits, 4), kZSEncodingShiftJIS);
}

TEST_F(HostTextsTest, ADocStringSurvivesTheRoundTrip) {
  const std::pair<std::string_view, std::u16string_view> kCases[] = {
      {"\xA0", u"€"},
      {"\xFE\xFF\x65\xE5", u"日"},
      {"\xFE\xFF\0\xFE\0\xFF"sv, u"þÿ"},
      {"\xFE\xFF\0\033enUS\0\033\0a"sv, u"a"},
  };
  for (const auto& [bytes, units] : kCases) {
    // The size has to be passed because some of the strings contain zero bytes. The letters þÿ
    // must come back as UTF-16, since their plain bytes FE FF would be taken for the mark. The
    // language code between the two escapes is absent from the units, yet the text keeps it for
    // the copy.
    const HostText text(
        ZSExtra_TextFromSizedDocString(bytes.data(), static_cast<int32_t>(bytes.size())));
    EXPECT_EQ(text->units, units);
    int32_t size = 0;
    const HostString copy(ZSExtra_GetDocStringCopy(text.get(), &size));
    EXPECT_EQ(std::string_view(copy.get(), size), bytes);
  }
}

}  // namespace
