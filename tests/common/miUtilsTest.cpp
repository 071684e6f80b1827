/*
 * Checks helpers for memory, text, numbers and time, most of which take text in two forms: plain
 * bytes ended by one zero, and marked strings that open with FE FF and hold two-byte units, high
 * byte first, up to a zero pair. Marked and Units build the wide inputs, while BytesOf and Edited
 * turn a result back into bytes that can be compared whole. Tests that take blocks from the
 * allocator or switch the locale run on the PluginTest fixture; the others need no set-up.
 */
#include "common/miUtils.h"

#include <cmath>
#include <span>
#include <vector>

#include "support/Locales.h"
#include "support/PluginTest.h"

namespace {

using namespace std::string_literals;
using miUtilsTest = PluginTest;

// The bytes of a marked string, with its terminator.
std::string Marked(std::u16string_view text) {
  std::string bytes = "\xFE\xFF";
  for (const char16_t unit : text) bytes += {static_cast<char>(unit >> 8), static_cast<char>(unit)};
  return bytes + "\0\0"s;
}

// Exactly as large as the text, so that the sanitizer sees a step past the terminator.
std::vector<uint16_t> Units(std::u16string_view text) {
  // The extra unit is zero from the start and the copy leaves it alone, so it is the terminator.
  std::vector<uint16_t> units(text.size() + 1);
  std::ranges::copy(text, units.begin());
  return units;
}

// The bytes of a string of either form; for a marked one, with its terminator.
std::string BytesOf(const char* text) {
  // miStrlen counts the mark but not the terminator, so a marked string needs kUnitSize more. The
  // explicit length keeps the zero bytes inside the units.
  return {text, miStrlen(text) + (IsMarkedString(text) ? kUnitSize : 0)};
}

// Works on its own copy of the text and measures again after the edit. The buffer does not grow,
// so an edit may shorten the text or keep its length, but not extend it.
template <typename Edit>
std::string Edited(std::string text, const Edit& edit) {
  edit(text.data());
  return BytesOf(text.data());
}

TEST_F(miUtilsTest, AllocatesZeroedBlocksAndCopies) {
  const HostString zeroed(static_cast<char*>(ZSSureRealloc(nullptr, 5)));
  EXPECT_EQ(std::string(zeroed.get(), 5), std::string(5, '\0'));
  EXPECT_EQ(Take(static_cast<char*>(ZSSureRealloc(miCopyMem("abc", 4), 100))), "abc");
  // Both units contain a zero byte, 00 61 and 01 00, so a copy that ended at the first single zero
  // would lose the text.
  EXPECT_EQ(BytesOf(HostString(miCopyStrImpl(Marked(u"a\u0100").data())).get()),
            Marked(u"a\u0100"));
  // A copy of an empty plain string ends in two zeros, so it is properly ended in either form.
  EXPECT_EQ(std::string(HostString(miCopyStrImpl("")).get(), 2), "\0\0"s);
  EXPECT_EQ(miCopyStrImpl(nullptr), nullptr);
  // The product is 2^32, which would wrap to 0 in 32 bits; the request has to fail and not yield a
  // tiny block.
  EXPECT_EQ(ZScalloc(0x10000, 0x10000), nullptr);
  ZSIfNotNullFree(nullptr);
}

TEST_F(miUtilsTest, OnlyTheSureAllocatorsRaise) {
  // Makes the next allocation fail, then returns the error code that the call raised, or kErrNone
  // if it raised nothing.
  const auto failing = [](const auto& allocate) {
    host::FailAllocation(1);
    return Guarded(allocate);
  };
  // Allocated before any failure is armed. The failed reallocation below leaves this block valid,
  // so it is still freed at the end.
  void* block = ZSSureMalloc(1);
  EXPECT_EQ(failing([] { ZSSureMalloc(1); }), 2);
  EXPECT_EQ(failing([] { ZSSureCalloc(1, 1); }), 2);
  EXPECT_EQ(failing([&] { ZSSureRealloc(block, 100); }), 2);
  // The inner check sees the null result, the outer one that no error was raised.
  EXPECT_EQ(failing([] { EXPECT_EQ(miCopyStrImpl("a"), nullptr); }), kErrNone);
  EXPECT_EQ(failing([] { EXPECT_EQ(miCopyMem("a", 1), nullptr); }), kErrNone);
  ZSIfNotNullFree(block);
}

TEST(miUtils, ComparesEitherForm) {
  const std::string upper = Marked(u"ABC");
  const std::string lower = Marked(u"abc");
  // Two bytes of mark and three units of two bytes make 8.
  EXPECT_EQ(miStrlen(upper.data()), 8U);
  EXPECT_EQ(miStrcmp(upper.data(), lower.data()), -1);
  // Units compare as unsigned numbers with the high byte first. Read as signed, or with the bytes
  // swapped (0080 against FF00), 8000 would come out lower.
  EXPECT_EQ(miStrcmp(Marked(u"\u8000").data(), Marked(u"\u00FF").data()), 1);
  EXPECT_EQ(miStrcmp(Marked(u"AB").data(), upper.data()), -1);
  EXPECT_EQ(miStricmp(upper.data(), lower.data()), 0);
  // The low bytes are 41 and 61, 'A' and 'a', but the units are different letters. Folding the low
  // byte alone would make them equal.
  EXPECT_EQ(miStricmp(Marked(u"\u0141").data(), Marked(u"\u0161").data()), -1);
  // The limit counts bytes, mark included: the first three, FE FF 00, agree, and the fourth is 41
  // against 61.
  EXPECT_EQ(miStrncmp(upper.data(), lower.data(), 3), 0);
  EXPECT_EQ(miStrncmp(upper.data(), lower.data(), 4), -1);
  // Seven bytes end in the middle of the third unit, where the high bytes 00 and 01 decide.
  EXPECT_EQ(miUCSStrnicmp(upper.data(), Marked(u"ab\u0100").data(), 7), -1);

  // For plain bytes miStrncmp ignores case, although it keeps case for marked strings above. The
  // limit of 12 leaves out the colon.
  EXPECT_EQ(miStrncmp("Content-Type", "content-type:", 12), 0);
  EXPECT_EQ(miStricmp("Content-Type", "content-type"), 0);
  EXPECT_FALSE(miStrEq("Content-Type", "content-type"));
  EXPECT_FALSE(miStrEq(lower.data(), "abc"));
  // Null equals only null here and not the empty string, while miStrEmpty accepts both as empty.
  EXPECT_FALSE(miStrEq(nullptr, ""));
  EXPECT_TRUE(miStrEq(nullptr, nullptr) && miStrEq(lower.data(), Marked(u"abc").data()));
  EXPECT_TRUE(miStrEmpty(nullptr) && miStrEmpty("") && miStrEmpty(Marked(u"").data()));
  EXPECT_FALSE(miStrEmpty(lower.data()) || miStrEmpty("a"));
}

// A Turkish locale lowers "I" to the dotless letter or leaves it alone; either way "FILE" would
// differ from "file" and sort after "j" or before "h". Other characters keep the locale's case.
TEST_F(miUtilsTest, FoldsAsciiAsAsciiInEveryLocale) {
  // The locales have to be compiled first, or setlocale below would return null.
  ASSERT_TRUE(CompileTurkishLocales(folder));
  const struct {
    const char* locale;
    bool foldsLatin;  // Whether the locale lowers the byte 0xC9 to 0xE9.
  } cases[] = {{kTurkishLocales[0], true}, {kTurkishLocales[1], false}};
  for (const auto& [locale, foldsLatin] : cases) {
    SCOPED_TRACE(locale);
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
    EXPECT_EQ(miStricmp(Marked(u"FILE").data(), Marked(u"file").data()), 0);
    // Six bytes cover the mark and both units.
    EXPECT_EQ(miUCSStrnicmp(Marked(u"fI").data(), Marked(u"Fi").data(), 6), 0);
    EXPECT_LT(miStricmp(Marked(u"I").data(), Marked(u"j").data()), 0);
    EXPECT_GT(miStricmp(Marked(u"I").data(), Marked(u"h").data()), 0);
    // One line asks for a match in the first locale and for a difference in the second.
    EXPECT_EQ(miStricmp(Marked(u"\u00C9").data(), Marked(u"\u00E9").data()) == 0, foldsLatin);

    EXPECT_EQ(miStricmp("FILE", "file"), 0);
    EXPECT_LT(miStricmp("I", "j"), 0);
    EXPECT_GT(miStricmp("I", "h"), 0);
    EXPECT_EQ(miStricmp("\xC9", "\xE9") == 0, foldsLatin);
  }
}

TEST(miUtils, SearchesEitherForm) {
  // The bytes are FE FF, 41 00, 00 41, 01 00, 00 42, 00 41. A search by single bytes would find
  // 'A' at offset 2, inside U+4100, instead of at 4.
  std::string marked = Marked(u"\u4100A\u0100BA");
  const char* text = marked.data();
  EXPECT_EQ(miStrchr(marked.data(), 'A'), text + 4);
  EXPECT_EQ(miStrrchr(text, 'A'), text + 10);
  // The mark itself can be found, so this search starts at offset 0 and not behind the mark.
  EXPECT_EQ(miUCSStrchr_(text, 0xFEFF), text);
  EXPECT_EQ(miStrchr(text, 'C'), nullptr);
  EXPECT_EQ(miUCSStrstr(text, Marked(u"BA").data()), text + 8);
  // The bytes 41 01 do stand at offset 5, but a match has to begin on a unit boundary.
  EXPECT_EQ(miUCSStrstr(text, Marked(u"\u4101").data()), nullptr);  // Only across two units.

  char bytes[] = "a/b/c";
  EXPECT_EQ(miStrchr(bytes, '/'), bytes + 1);
  EXPECT_EQ(miStrrchr(bytes, '/'), bytes + 3);
  EXPECT_EQ(miStrstr(bytes, "b/"), bytes + 2);
  EXPECT_EQ(miUCSStrstr(bytes, "b/"), bytes + 2);
  EXPECT_STREQ(miStrrchr("a/b/c", '/'), "/c");
  EXPECT_EQ(miStrstr("a/b", "B"), nullptr);
  // Counting ignores case and goes on behind each hit: hits at 0 and 2, then one letter is left.
  // With overlaps it would be 4.
  EXPECT_EQ(miCountStr("aAaAa", "aa"), 2);
  EXPECT_EQ(miCountStr("abc", ""), 0);
}

TEST(miUtils, FindsCodePointsAndStopsAtALoneSurrogate) {
  // U+10000 is the pair D800 DC00, so the units are 'a' at 0, a pair at 1, 'a' at 3, a pair at 4,
  // a lone D800 at 6 and the terminator at 7.
  std::vector<uint16_t> units = Units(u"a\U00010000a\U00010000\xD800");
  const uint16_t* text = units.data();
  EXPECT_EQ(miUCSStrchr(units.data(), 0x10000), text + 1);
  EXPECT_EQ(miUCSStrrchr(units.data(), 0x10000), text + 4);
  EXPECT_EQ(miUCSStrchr(text, 0xDC00), nullptr);
  EXPECT_EQ(miUCSStrrchr(text, 'a'), text + 3);

  // Taking the unit after D800 as its partner unchecked would step over the terminator and find
  // the 'x'.
  const uint16_t beyond[] = {0xD800, 0, 'x', 0};
  EXPECT_EQ(miUCSStrchr(beyond, 'x'), nullptr);
}

TEST(miUtils, ClassifiesCharacters) {
  // The loop also visits the literal's terminating zero, which is the one value here that must not
  // be a space.
  for (const uint32_t c : U"\x01\n\r \u00A0\u2003\u200B\uFEFF\uFF9F") {
    EXPECT_EQ(miUCSIsSpace(c), c != 0) << c;
  }
  for (const uint32_t c : U"\v\f!\u2000\u2004\u2006") EXPECT_FALSE(miUCSIsSpace(c)) << c;
  // The byte version differs from the one for units: it accepts \v and \f and refuses A0.
  EXPECT_TRUE(miIsspace('\v') && miIsspace('\f') && !miIsspace(8) && !miIsspace(0xA0));
  EXPECT_TRUE(miUCSIsComma(0x3001) && miUCSIsComma(0xFF0C) && !miUCSIsComma(';'));
  // U+096F is the Devanagari nine. It counts with false but not with true, where the user's own
  // native digits still do.
  EXPECT_TRUE(miUCSIsDigit(0x96F, false) && !miUCSIsDigit(0x96F, true));
  EXPECT_TRUE(miUCSIsDigit(miGetUserNativeZeroDigit(), true));
  EXPECT_FALSE(miIsCurrentKeyBoardRightToLeft());

  uint32_t partner = 0;
  EXPECT_TRUE(miUCSIsQuote(187, &partner) && miUCSIsQuote('"', nullptr));
  EXPECT_FALSE(miUCSIsQuote('`', &partner));
  // The refused character left the partner of 187 in place.
  EXPECT_EQ(partner, 171U);
}

TEST(miUtils, StripsAllThreeForms) {
  EXPECT_EQ(Edited(" \ta b\n", miStrip), "a b");
  EXPECT_EQ(Edited(" \ta b\n", miStripAll), "ab");
  // U+2000 is no space to these functions, so miStrip stops there and keeps the blank behind it;
  // miStripAll removes that blank too.
  EXPECT_EQ(Edited(Marked(u"\u3000\u2000 b "), miStrip), Marked(u"\u2000 b"));
  EXPECT_EQ(Edited(Marked(u"\u3000\u2000 b "), miStripAll), Marked(u"\u2000b"));
  // One call removes at most 65,535 blanks, so 4,465 of the 70,000 remain.
  EXPECT_EQ(Edited(std::string(70'000, ' '), miStripAll).size(), 70'000U - 65'535U);
  EXPECT_FALSE(miStrip("  "s.data()) || miStripAll(Marked(u" ").data()));

  std::vector<uint16_t> units = Units(u"\uFEFF a\u00A0b ");
  EXPECT_TRUE(miUCSStrip(units.data()));
  // The leading FEFF stays although it is classed as a space. Five units are compared so that the
  // terminator is included.
  EXPECT_TRUE(std::ranges::equal(Units(u"\uFEFFa\u00A0b"), std::span(units).first(5)));
  EXPECT_TRUE(miUCSStripAll(units.data()));
  EXPECT_TRUE(std::ranges::equal(Units(u"\uFEFFab"), std::span(units).first(4)));
  EXPECT_FALSE(miUCSStrip(Units(u"\uFEFF ").data()) || miUCSStrip(nullptr));
  EXPECT_FALSE(miUCSStripAll(nullptr));
}

TEST(miUtils, EditsBytesInPlace) {
  EXPECT_EQ(Edited("aB\xE9", miStrupr), "AB\xE9");
  EXPECT_EQ(Edited("aB\xE9", miStrlwr), "ab\xE9");
  EXPECT_EQ(Edited("a:b:", [](char* text) { miTranslate(text, ':', '/'); }), "a/b/");

  // A ".." takes the segment before it together with that segment's leading slash; "ab" has none,
  // so "ab/../c" becomes "/c". At the root there is nothing to take, and a ".." without a slash
  // behind it stays.
  const std::pair<const char*, const char*> paths[] = {
      {"a/b/../c", "a/c"}, {"ab/../c", "/c"},  {"/a/b/../../c", "/c"},
      {"/../../a", "/a"},  {"a/././b", "a/b"}, {"a/..b/..", "a/..b/.."}};
  for (const auto& [path, resolved] : paths) EXPECT_EQ(Edited(path, miSubstituteDots), resolved);
}

TEST_F(miUtilsTest, ReadsCommaSeparatedFields) {
  // The position ends behind the comma that closes the field, or on the terminator. In the first
  // case the quoted comma is text and the closing one is at 8, which gives 9.
  const struct {
    const char* line;
    bool keepEscapes;
    const char* field;
    int32_t position;
  } cases[] = {{R"(  "a,b" ,c)", false, "a,b", 9},
               {R"(x\ny\r\q)", false, "x\ny\rq", 8},
               {R"(x\n\,y,z)", true, R"(x\n,y)", 7},
               {R"(a\"b,c)", true, R"(a\"b)", 5},
               {" ,a", false, "", 2},
               {R"(" ")", false, "", 3},
               {"a\\\0beyond", false, "a", 2},
               {"a\\\0beyond", true, "a\\", 2}};
  // In the last two cases a backslash stands right before the terminator. The scan must stop at 2
  // and not take the zero as an escaped character.
  for (const auto& c : cases) {
    int32_t position = 0;
    EXPECT_EQ(Take(miSnarfEntry(c.line, &position, c.keepEscapes)), c.field) << c.line;
    EXPECT_EQ(position, c.position) << c.line;
  }
  int32_t position = 2;
  EXPECT_EQ(Take(miSnarfEntry("a,b,c", &position, false)), "b");
  EXPECT_EQ(position, 4);
}

TEST(miUtils, TakesTheTextBetweenTags) {
  const auto snarf = [](const char* start, const char* end, size_t max) {
    // Room for max bytes and the terminator, which miSnarf writes on top of max.
    std::vector<char> out(max + 1, '*');
    const char* rest = miSnarf("x<B>bold</b>y", start, end, out.data(), max);
    return out.data() + "|"s + (rest != nullptr ? rest : "(null)");
  };
  EXPECT_EQ(snarf("<b>", "</B>", 4), "bold|y");
  // Only two letters fit, and the rest starts right behind them, so a caller can continue from
  // there.
  EXPECT_EQ(snarf("<b>", "</b>", 2), "bo|ld</b>y");
  EXPECT_EQ(snarf("</b>", "<i>", 9), "y|");
  EXPECT_EQ(snarf("", nullptr, 3), "x<B|>bold</b>y");
  EXPECT_EQ(snarf("</b>", "", 9), "y|");
  EXPECT_EQ(snarf("</b>", nullptr, 1), "y|");
  EXPECT_EQ(snarf("<i>", "</b>", 9), "|(null)");
}

TEST(miUtils, PiecesWithoutAnEndTagJoinBackToTheText) {
  using Pieces = std::vector<std::string>;
  const std::pair<const char*, Pieces> cases[] = {
      {"abcdefghij", {"abcd", "efgh", "ij"}}, {"abcd", {"abcd"}}, {"", {}}};
  for (const auto& [text, expected] : cases) {
    Pieces pieces;
    for (const char* rest = text; *rest != '\0';) {
      // The stars would show up in a short last piece such as "ij" if its terminator were missing.
      char out[5] = "****";
      rest = miSnarf(rest, nullptr, nullptr, out, 4);
      pieces.emplace_back(out);
    }
    EXPECT_EQ(pieces, expected) << text;
  }
}

TEST(miUtils, RoundsAndConvertsNumbers) {
  // An exact half does not simply go up: 2.5 gives 2 and -0.5 gives 0. NaN becomes 0, and a value
  // out of range stops at the limit, where a bare cast would be undefined.
  const struct {
    double value;
    int32_t floor, ceil, rounded;
  } cases[] = {{3.0, 3, 3, 3},     {2.5, 2, 3, 2},
               {2.5001, 2, 3, 3},  {-0.5, -1, 0, 0},
               {-0.51, -1, 0, -1}, {-2.0, -2, -2, -2},
               {NAN, 0, 0, 0},     {-1e30, INT32_MIN, INT32_MIN, INT32_MIN}};
  for (const auto& c : cases) {
    EXPECT_EQ(std::tuple(miFloor(c.value), miCeil(c.value), miRoundToInt(c.value)),
              std::tuple(c.floor, c.ceil, c.rounded))
        << c.value;
  }
  // Eleven characters of "-2147483648" and the terminator.
  char digits[12];
  EXPECT_STREQ(miItoa(miAtoi(" -2147483648x"), digits), "-2147483648");
  EXPECT_EQ(miAtol("99999999999"), INT32_MAX);
}

TEST(miUtils, FormatsTheTimeWithoutANewline) {
  EXPECT_EQ(miStrlen(miStrftime(nullptr)), "Sun Nov  6 08:49:37 1994"s.size());
  EXPECT_GE(miAtoi(miStrftime("%Y")), 2020);
  // The format yields a percent sign and a newline, and the newline is dropped.
  EXPECT_STREQ(miStrftime("%%%n"), "%");
  // A result that is too long gives an empty string, not a cut one.
  EXPECT_STREQ(miStrftime(std::string(130, 'x').c_str()), "");
}

TEST(miUtils, BoundedCopiesStayInsideTheirSize) {
  // The size is that of the whole buffer. Marked "ab" needs 2 + 4 + 2 = 8 bytes, so with 7 only
  // "a" and a full zero pair are written. miStrncpy_StandardSAFE instead fills the size and may
  // leave no terminator. Appending plain text to a marked string changes nothing.
  const struct {
    ZSBool (*copy)(char*, const char*, size_t);
    std::string before, source;
    size_t size;
    std::string after;
    bool whole;
  } cases[] = {{miStrncpySAFE, "", "abc", 4, "abc\0"s, true},
               {miStrncpySAFE, "", "abc", 3, "ab\0"s, false},
               {miStrncpySAFE, "", "", 0, "", false},
               {miStrncpySAFE, "", Marked(u"ab"), 8, Marked(u"ab"), true},
               {miStrncpySAFE, "", Marked(u"ab"), 7, Marked(u"a"), false},
               {miStrncpySAFE, "", Marked(u"ab"), 1, "", false},
               {miStrncpy_StandardSAFE, "", "abc", 9, "abc\0"s, true},
               {miStrncpy_StandardSAFE, "", "abc", 3, "abc", false},
               {miStrncpy_StandardSAFE, "", Marked(u"a"), 5, Marked(u"a").substr(0, 5), false},
               {miStrncatSAFE, "ab\0"s, "cd", 5, "abcd\0"s, true},
               {miStrncatSAFE, "ab\0"s, "cd", 4, "abc\0"s, false},
               {miStrncatSAFE, "ab\0"s, "cd", 2, "ab\0"s, false},
               {miStrncatSAFE, Marked(u"a"), Marked(u"bc"), 10, Marked(u"abc"), true},
               {miStrncatSAFE, Marked(u"a"), Marked(u"bc"), 9, Marked(u"ab"), false},
               {miStrncatSAFE, Marked(u"a"), "bc", 12, Marked(u"a"), false}};
  // Stars fill the buffer up to 12 bytes, so a write past the expected end shows in the
  // comparison.
  const auto padded = [](const std::string& s) { return s + std::string(12 - s.size(), '*'); };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    std::string buffer = padded(c.before);
    EXPECT_EQ(c.copy(buffer.data(), c.source.c_str(), c.size), c.whole);
    EXPECT_EQ(buffer, padded(c.after));
  }

  char text[8];
  // The return value is the full length, 20, though only seven digits and the terminator fit.
  EXPECT_EQ(miSnprintfSAFE(text, sizeof text, "%020d", 1), 20);
  EXPECT_STREQ(text, "0000000");
  EXPECT_EQ(miSnprintfSAFE(nullptr, 0, "abc"), 3);
}

TEST(miUtils, CopiesWithoutABound) {
  char text[16];
  miStrcpySAFE(text, Marked(u"a").data());
  // The second mark is not carried over, so the joined text has one mark and two units.
  miStrcatSAFE(text, Marked(u"\u0100").data());
  EXPECT_EQ(BytesOf(text), Marked(u"a\u0100"));

  miStrcat_localSAFE(miStrcpy_localSAFE(text, "ab"), "cd");
  // The ranges overlap by four bytes; a plain forward copy would repeat the first 'a' throughout.
  miMemmoveSAFE(text + 1, text, 5);
  EXPECT_STREQ(text, "aabcd");
}

TEST(miUtils, ReplacesEveryOccurrence) {
  char out[32];
  const auto replaced = [&](const char* sought, const char* replacement) {
    miReplaceStrSAFE(out, "aXb x", sought, replacement);
    return std::string(out);
  };
  // The search ignores case and does not look into what it has just inserted, or "xx" would be
  // replaced without end.
  EXPECT_EQ(replaced("x", "xx"), "axxb xx");
  EXPECT_EQ(replaced("xB", nullptr), "a x");
  EXPECT_EQ(replaced("", "y"), "aXb x");

  miReplaceStrExSAFE(out, "aXb", "x-", 1, "12-", 2);
  EXPECT_EQ(std::string(out, 6), "a12b\0\0"s);
  // The sought bytes 00 61 also occur across U+0100 and U+6100, where they must be left alone.
  const std::string marked = Marked(u"aA\u0100\u6100");
  miReplaceStrExSAFE(out, marked.data(), "\0a", 2, "\0b\0c", 4);
  EXPECT_EQ(BytesOf(out), Marked(u"bcA\u0100\u6100"));
  miReplaceStrExSAFE(out, marked.data(), "", 0, "\0b", 2);
  EXPECT_EQ(BytesOf(out), marked);
}

}  // namespace
