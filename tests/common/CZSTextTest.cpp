/*
 * Exercises the text class and the free UTF-16 helpers against the test host. Most cases build
 * their input with Text() and read the result with Content(), so a missing text and an empty one
 * stay apart in the comparisons. Conversions go from bytes to units and back through the same
 * encoding pair. The cases on memory and stream errors run their steps inside a guarded body and
 * keep the owners outside it, so that what survives a failure can be inspected afterwards. Lengths
 * and positions in these calls count bytes, two for each unit, except where a call answers in
 * characters.
 */
#include "common/CZSText.h"

#include <optional>

#include "host/Documents.h"
#include "host/Encodings.h"
#include "host/Texts.h"
#include "support/Faults.h"
#include "support/Iconv.h"
#include "support/PluginTest.h"

using namespace std::literals;

namespace {

using enum CZSText::encodingType;
using CZSTextTest = PluginTest;

// Reinterprets the same 16-bit units without copying them, so the result lives no longer than the
// argument.
const ZSUTF16* Units(const char16_t* units) { return reinterpret_cast<const ZSUTF16*>(units); }

// Starts without a text, so set has to create one. A length of 0 makes set read up to the
// terminating zero, whereas a positive length counts bytes.
CZSText Text(const char16_t* units) {
  CZSText text(nullptr);
  text.set(Units(units), 0, CZSText::ufUTF16Host);
  return text;
}

// A missing text shows as "(none)" and an empty one as "", so a test can tell which of the two a
// call left behind.
std::u16string Content(const CZSText& text) {
  return text.get() != nullptr ? text.get()->units : u"(none)";
}

// None of the editing calls may create a text here, not even += with an empty one, and a copy has
// to stay without a text too.
TEST_F(CZSTextTest, WithoutATextEveryQuestionHasANeutralAnswer) {
  CZSText none(nullptr);
  none.makeEmpty();
  none.replace("a", Text(u"b"));
  none.replace(Text(u"a"), Text(u"b"));
  none.normalizeEndOfLineFast();
  none += Text(u"").get();
  EXPECT_EQ(CZSText(none).get(), nullptr);

  // Starts at 7 so that the check for 0 proves that the failing call wrote the length.
  int32_t length = 7;
  EXPECT_EQ(none.getStringCopy(&length, encPDText, 0), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(none.getString(nullptr, encUnicode, 0), nullptr);
  EXPECT_TRUE(none.isEmpty() && none.canPDEncode());
  EXPECT_EQ(none.charLen() + none[0] + none.valueAsZSInt32() + none.getBestEncoding(), 0U);
  EXPECT_EQ(none.getZSAtom(), kZSAtomNull);
  EXPECT_EQ(none.find(Text(u"a").get()), -1);
  // No text equals no text and sorts before an empty one, in both kinds of comparison.
  EXPECT_EQ(none.compare(nullptr), 0);
  EXPECT_EQ(none.compare(CZSText().get()), -1);
  EXPECT_EQ(CZSText().compareCaseSensitive(nullptr), 1);
}

TEST_F(CZSTextTest, ConvertsBothWaysInEveryForm) {
  // Must come before the table is used: the row for encUILanguage expects あ as 82 A0, and the
  // default for encHostEncoding at the end is this value.
  host::SetUIEncoding(kZSEncodingShiftJIS);
  const struct {
    const char16_t* units;
    CZSText::encodingType type;
    int32_t extra;
    std::string bytes;
  } cases[] = {
      {u"a•", encPDText, 0, "a\x80"},
      {u"aあ", encPDText, 0, "\xFE\xFF\0a\x30\x42"s},
      {u"a•", encScript, kZSScriptRoman, "a\x95"},
      {u"a•", encHostEncoding, kZSEncodingWinANSI, "a\x95"},
      {u"€", encPDFDocEncoding, 0, "\xA0"},
      {u"あ", encUILanguage, 0, "\x82\xA0"},
      {u"é", encUnicode, CZSText::ufUTF8, "\xC3\xA9"},
      {u"aĀ", encUnicode, CZSText::ufUTF16BE, "\0a\1\0"s},
      {u"aĀ", encUnicode, CZSText::ufUTF16Host, {reinterpret_cast<const char*>(u"aĀ"), 4}},
      {u"AB", encPDFTextString, 0, "\xFE\xFF\0A\0B"s},
  };
  for (const auto& [units, type, extra, bytes] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    CZSText text;
    // The added zero and the one from c_str() together form a 16-bit terminator, which the UTF-16
    // forms need. Some rows also have zero bytes inside, as in FE FF 00 61 30 42, so set must not
    // stop at the first of them.
    text.set((bytes + '\0').c_str(), type, extra);
    EXPECT_EQ(Content(text), units);
    // Here no terminator follows the counted bytes but two letters, so reading past the given size
    // would add them to the text.
    text.set((bytes + "zz").data(), static_cast<int32_t>(bytes.size()), type, extra);
    EXPECT_EQ(Content(text), units);

    int32_t length = 0;
    const HostString copy(text.getStringCopy(&length, type, extra));
    // Takes one byte more than the length to prove that the copy ends in a zero that the length
    // does not count.
    EXPECT_EQ(std::string(copy.get(), length + 1), bytes + '\0');
    EXPECT_EQ(text.len(type, extra), length);
    // For encUnicode getString lends the text's own units whatever form is asked for, and for
    // encPDFTextString it gives null, as checked below. Neither has converted bytes to compare.
    if (type >= encUnicode) continue;
    const char* lent = text.getString(&length, type, extra);
    EXPECT_EQ(std::string(lent, length), bytes);
    // Feeds the text the bytes that it lent out itself, so set must finish reading them before it
    // gives up whatever holds them.
    text.set(text.getString(nullptr, type, extra), type, extra);
    EXPECT_EQ(Content(text), units);
  }

  CZSText text = Text(u"ab");
  int32_t length = 0;
  EXPECT_EQ(text.getString(&length, encUnicode, CZSText::ufUTF8),
            static_cast<const void*>(text.get()->units.data()));
  // Two units of two bytes each, although UTF-8 was asked for.
  EXPECT_EQ(length, 4);
  EXPECT_EQ(text.getString(&length, encPDFTextString, 0), nullptr);
  EXPECT_EQ(text.getStringCopy(&length, CZSText::encodingType{7}, 0), nullptr);
  // A null pointer empties the text but does not take it away, hence "" and not "(none)".
  text.set(static_cast<const char*>(nullptr), encUnicode, CZSText::ufUTF16Host);
  EXPECT_EQ(Content(text), u"");
  EXPECT_EQ(CZSText::getDefaultFormat(encHostEncoding), kZSEncodingShiftJIS);
  EXPECT_EQ(CZSText::getDefaultFormat(encUnicode), CZSText::ufUTF16Host);
  EXPECT_EQ(CZSText::getDefaultFormat(encUILanguage), 0);
}

// Under encPDText the bytes FE FF announce big-endian UTF-16. In the forms listed here they are
// the letters þ and ÿ, so FE FF 61 has to give three characters in one direction and the same
// three bytes in the other.
TEST_F(CZSTextTest, InAByteEncodingTheBytesOfTheMarkAreTwoLetters) {
  host::SetUIEncoding(kZSEncodingWinANSI);
  const std::string bytes = InLatin1(L"þÿa");
  const std::pair<CZSText::encodingType, int32_t> forms[] = {
      {encScript, kZSScriptRoman},
      {encHostEncoding, kZSEncodingWinANSI},
      {encHostEncoding, kZSEncodingPDFDoc},
      {encPDFDocEncoding, 0},
      {encUILanguage, 0},
  };
  for (const auto& [type, extra] : forms) {
    SCOPED_TRACE(testing::Message() << type << " " << extra);
    CZSText text;
    text.set(bytes.c_str(), type, extra);
    EXPECT_EQ(Content(text), u"þÿa");

    int32_t length = 0;
    const HostString copy(text.getStringCopy(&length, type, extra));
    EXPECT_EQ(std::string(copy.get(), length), bytes);
    EXPECT_EQ(text.len(type, extra), 3);
    const char* lent = text.getString(&length, type, extra);
    EXPECT_EQ(std::string(lent, length), bytes);
  }
  EXPECT_EQ(Text(u"þÿa").getZSAtom(), Core_AtomFromString(bytes.c_str()));
}

TEST_F(CZSTextTest, IgnoresBytesWhileTheTextTableIsNotImported) {
  CZSText text = Text(u"old");
  // Version 0 means that the table was not obtained. Both overloads for bytes must then return
  // before they touch the old text.
  gZSExtraVersion = 0;
  text.set("new", encPDText, 0);
  text.set("new", 3, encPDText, 0);
  EXPECT_EQ(Content(text), u"old");
}

TEST_F(CZSTextTest, AnswersQuestionsAboutItsText) {
  const CZSText text = Text(u" -42 Äpfel");
  EXPECT_EQ(text.charLen(), 10U);
  EXPECT_EQ(text[5], u'Ä');
  // An index past the end answers 0 and reads nothing outside the text.
  EXPECT_EQ(text[99], 0);
  EXPECT_EQ(text.valueAsZSInt32(), -42);
  EXPECT_EQ(text.find(Text(u"fel").get()), 7);
  // The match that begins at 7 runs out of text after "fel", so it must not count.
  EXPECT_EQ(text.find(Text(u"fell").get()), -1);
  EXPECT_EQ(text.compare(Text(u" -42 äPFEL").get()), 0);
  // Ä is U+00C4 and ä is U+00E4, so the first difference makes this text the smaller one.
  EXPECT_LT(text.compareCaseSensitive(Text(u" -42 äPFEL").get()), 0);
  EXPECT_STREQ(Core_AtomToString(text.getZSAtom()), " -42 Äpfel");
  EXPECT_TRUE(text.canPDEncode());
  EXPECT_FALSE(Text(u"あ").canPDEncode());
  EXPECT_EQ(Text(u"あ").getBestEncoding(), kZSEncodingShiftJIS);
}

TEST_F(CZSTextTest, ReadsANumberOnlyFromAsciiDigits) {
  // Each of these letters has a digit in its low byte.
  const std::pair<std::u16string, int> cases[] = {
      {u" 12x", 12}, {u"-42", -42}, {u"где", 0}, {u"ı5", 0}, {u"5ı5", 5}};
  // Cut down to low bytes, где (0433 0434 0435) would read as 345 and 5ı5 as 515. The member and
  // the free function have to agree that such letters end the number.
  for (const auto& [units, value] : cases) {
    EXPECT_EQ(Text(units.c_str()).valueAsZSInt32(), value);
    EXPECT_EQ(unix_wtoi(Units(units.c_str())), value);
  }
}

TEST_F(CZSTextTest, IsAValueThatCanBeBuiltUp) {
  // The byte 80 is read as PDFDocEncoding, where it is the bullet; in WinANSI it would be the euro
  // sign.
  CZSText text('\x80');
  const CZSText copy = text;
  text.appendInt32(-1);
  text.appendUns32(UINT32_MAX, 10);
  text.appendUns32(UINT32_MAX - 1, 16);
  // Setting a text to itself must not clear the source before it is copied. The content is then
  // made of the pieces •, -1, 4294967295 and -2.
  text.set(text.get());
  EXPECT_EQ(Content(text), u"•-14294967295-2");
  // Both replacements work on all matches: the two minus signs become plus signs, and then
  // •+14294967295+2 shrinks to •+17+2.
  text.replace("-", Text(u"+"));
  text.replace(Text(u"4294967295"), CZSText(uint32_t{7}));
  EXPECT_EQ(Content(text + copy.get()), u"•+17+2•");
  EXPECT_EQ(Content(CZSText(nullptr) + copy.get()), u"•");

  text = copy;
  // Emptying the assigned text must leave the one it was copied from alone, so the two do not
  // share their units.
  text.makeEmpty();
  EXPECT_EQ(Content(text) + Content(copy), u"•");
  text.set(-5);
  EXPECT_EQ(Content(text), u"-5");
  text.erase();
  // The overload for string ids fetches the text from the string table, where the one for integers
  // writes the digits.
  text.set(IDS_LANGUAGE);
  EXPECT_EQ(Content(text), u"ENU");
  text.set(Units(u"abc"), 4, CZSText::ufUTF16Host);
  EXPECT_EQ(Content(text), u"ab");
}

TEST_F(CZSTextTest, ReadsDocumentObjects) {
  host::Document document;
  host::SetDocEncoding(kZSEncodingWinANSI);
  for (const QobObj object : {document.AddString("\x82\xA0"), document.AddStream("\x82\xA0"),
                              document.AddName("\x82\xA0")}) {
    // The same two bytes give three readings. With false they are PDFDocEncoding; with true and no
    // script the encoding of the document decides, set to WinANSI above; with true and a script,
    // that script's encoding does.
    EXPECT_EQ(Content(CZSText(object, false, 0)), u"‡€");
    EXPECT_EQ(Content(CZSText(object, true, kZSScriptNone)), u"‚\u00A0");
    EXPECT_EQ(Content(CZSText(object, true, kZSScriptJapanese)), u"あ");
  }
  // An object that is no string, stream or name gives an empty text, but a stream without bytes
  // gives none at all.
  EXPECT_EQ(Content(CZSText(document.AddInteger(1), false, 0)), u"");
  EXPECT_EQ(Content(CZSText(document.AddStream(""), false, 0)), u"(none)");
}

TEST_F(CZSTextTest, GathersAStreamWholeOrNotAtAll) {
  host::Document document;
  std::string bytes;
  // The digits of 0 to 2999 make 10890 bytes without a short period, so a piece that was lost,
  // doubled or swapped while gathering would show.
  for (int n = 0; n < 3000; ++n) bytes += std::to_string(n);
  const QobObj stream = document.AddStream(bytes);
  int wholeCopies = 0;
  FailEachAllocation([&] {
    HostString copy;
    // Starts at 1 because a failed call must set it to 0; otherwise the comparison below would see
    // one byte at a null pointer.
    uint32_t length = 1;
    IgnoringErrors([&] { copy.reset(getStreamBuff(stream, length)); });
    EXPECT_EQ(std::string_view(copy.get(), length), copy ? bytes : "");
    wholeCopies += copy != nullptr;
  });
  // Just the run in which no allocation fails may deliver a copy.
  EXPECT_EQ(wholeCopies, 1);

  // An error while reading has to reach the caller instead of ending the data early.
  const Raising fault(ZolvSupport_ReadStream, kErrFileGeneral);
  uint32_t length = 0;
  EXPECT_EQ(Guarded([&] { getStreamBuff(stream, length); }), kErrFileGeneral);
}

TEST_F(CZSTextTest, ReplacesDigits) {
  const struct {
    const char16_t* before;
    uint32_t from, to;
    const char16_t* after;
  } cases[] = {
      {u"/a019:", '0', 0x660, u"/a\u0660\u0661\u0669:"},
      {u"01", '0', kEthiopicZero, u"0\u1369"},
      {u"\u1368\u1369\u1371\u1372", kEthiopicZero, '0', u"\u136819\u1372"},
      {u"\u0BE6\u0BE7", kTamilZero, 0xFF10, u"\u0BE6\uFF11"},
      {u"01", '0', 0, u"01"},
      {u"12", '1', 0x660, u"12"},
  };
  // The characters next to a run of digits, such as / and : around 0 to 9, must stay. The Ethiopic
  // and Tamil rows start at 1: the zero is not converted in either direction, while 1 to 9 are. A
  // start that is no known zero, like '1' or 0, changes nothing.
  for (const auto& [before, from, to, after] : cases) {
    CZSText text = Text(before);
    text.replaceDigits(from, to);
    EXPECT_EQ(Content(text), after);
  }
}

TEST_F(CZSTextTest, TidiesWhiteSpace) {
  CZSText text = Text(u" a\r\nb\n\rc\r\rd\n\n\re\r");
  // A pair in either order is one line end, so \n\n\r is \n followed by \n\r and gives two, as
  // does \r\r.
  text.normalizeEndOfLineFast();
  EXPECT_EQ(Content(text), u" a\nb\nc\n\nd\n\ne\n");
  // With false the white space goes at both ends only, line ends included; with true it also goes
  // inside.
  text.stripSpaces(false);
  EXPECT_EQ(Content(text), u"a\nb\nc\n\nd\n\ne");
  text.stripSpaces(true);
  EXPECT_EQ(Content(text), u"abcde");
  text = Text(u" \t");
  // When nothing is left, the text itself is given up and not just emptied.
  text.stripSpaces(false);
  EXPECT_EQ(Content(text), u"(none)");
}

TEST_F(CZSTextTest, LosesNothingWhenMemoryIsShort) {
  host::Document document;
  const QobObj string = document.AddString("a");
  // Lives outside the runs, so each run goes on with what the failed one before it left.
  CZSText text = Text(u" 1, \r");
  FailEachAllocation([&] {
    // Built inside the guarded body but owned outside it, so that it is destroyed normally when a
    // later step raises an error.
    std::optional<CZSText> other;
    uint32_t position = 0;
    IgnoringErrors([&] {
      other.emplace(string, false, 0);
      text.snarfEntry(&position, *other, false);
      other->appendInt32(1);
      static_cast<void>(text + other->get());
      text.len(encPDFTextString, 0);
      text.normalizeEndOfLineFast();
      text.replaceDigits('0', 0x660);
      text.stripSpaces(true);
    });
    // No step removes the comma, so its absence would mean that a step dropped the old content
    // before it had the new one.
    EXPECT_NE(Content(text).find(u','), std::u16string::npos);
  });
  EXPECT_EQ(Content(text), u"\u0661,");
}

TEST_F(CZSTextTest, SnarfsBetweenTags) {
  const CZSText text = Text(u"a<b><>c<d");
  const struct {
    int32_t start;
    const char16_t *from, *to, *field;
    int32_t next;
  } cases[] = {
      {0, u"<", u">", u"b", 8},     {8, u"<", u">", u"", 12},     {12, u"<", u">", u"d", 18},
      {0, u"", u"<", u"a", 4},      {14, u"", u"", u"<d", 18},    {0, u"[", u"", u"(none)", 0},
      {18, u"", u"", u"(none)", 0}, {-2, u"", u"", u"(none)", 0},
  };
  // Positions are byte offsets into 9 units. From 0, the tag > stands at unit 3, so the next
  // search starts at 4 * 2 = 8. Without a closing tag the field runs to the end, 18. A missing
  // opening tag, or a start at the end or below 0, returns 0 and takes the old text out of `out`.
  for (const auto& [start, from, to, field, next] : cases) {
    CZSText out = Text(u"old");
    EXPECT_EQ(text.snarf(start, Text(from), Text(to), out), next) << start;
    EXPECT_EQ(Content(out), field) << start;
  }
}

TEST_F(CZSTextTest, SnarfsCommaSeparatedFields) {
  using Fields = std::vector<std::pair<std::u16string, uint32_t>>;
  const auto split = [](const char16_t* line) {
    const CZSText text = Text(line);
    Fields fields;
    CZSText out;
    uint32_t position = 0;
    // Ends only because a blank field also moves the position on, although the call then answers
    // false.
    while (position < utf16bytelen(Units(line))) {
      const bool found = text.snarfEntry(&position, out, false);
      fields.emplace_back(found ? Content(out) : u"-", position);
    }
    EXPECT_FALSE(text.snarfEntry(&position, out, false));
    return fields;
  };
  // The comma inside the quotes does not split, and blanks around a field are dropped. The second
  // field ends behind the comma at unit 10, hence 22.
  EXPECT_EQ(split(u" a, \"b,c\" ,d"), (Fields{{u"a", 6}, {u"b,c", 22}, {u"d", 24}}));
  // The comma behind the backslash does not end the field, and neither of the two gets into it.
  EXPECT_EQ(split(u" ,a\\,b, "), (Fields{{u"-", 4}, {u"ab", 14}, {u"-", 16}}));
  // Long enough to have a block of its own, whose end the sanitizer watches.
  EXPECT_EQ(split(u"ends in a backslash\\"), (Fields{{u"ends in a backslash", 40}}));
}

TEST(Utf16Test, SearchesMeasuresAndNarrows) {
  const ZSUTF16* units = Units(u"aab");
  // The first a begins a match that fails at the second, so the search has to start again one unit
  // later.
  EXPECT_EQ(utf16strstr(units, Units(u"ab")), units + 1);
  EXPECT_EQ(utf16strstr(units + 3, Units(u"")), units + 3);
  EXPECT_EQ(utf16strstr(units, Units(u"bb")), nullptr);
  EXPECT_EQ(utf16bytelen(nullptr), 0U);

  char bytes[] = "#####";
  // A count that cuts the text short leaves no terminator, so the old ### follows directly.
  EXPECT_EQ(utf16tombs(bytes, units, 2), 2U);
  EXPECT_STREQ(bytes, "aa###");
  EXPECT_EQ(utf16tombs(bytes, units, 3), 3U);
  EXPECT_STREQ(bytes, "aab");
  EXPECT_EQ(utf16tombs(nullptr, units, 3) + utf16tomb(nullptr, u'a'), 0U);

  EXPECT_EQ(unix_wtoi(L" 12x"), 12);
  // The overload for wide characters gives 0 when one of them cannot be converted, here a lone
  // surrogate, even with a digit before it.
  EXPECT_EQ(unix_wtoi(L"1\xD800"), 0);
}

}  // namespace
