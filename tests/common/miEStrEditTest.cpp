// Comparing, searching, editing and splitting encoded strings.
#include <ctime>
#include <functional>

#include "common/miEStr.h"
#include "support/EStrs.h"
#include "support/Iconv.h"
#include "support/Locales.h"
#include "support/PluginTest.h"

namespace {

using Strings = std::vector<std::string>;
using Edit = std::function<void(EStr)>;

// Each test runs on records of bytes and of units, and reads its results as bytes.
class EStrTextTest : public PluginTest, public testing::WithParamInterface<ESEncoding> {
 protected:
  static Str Make(const std::string& text) {
    // Str alone makes a PDFDoc record, which is then copied into the encoding under test.
    return Str(EStrCopySetEncodingImpl(Str(text), GetParam()));
  }

  // Checks first that the operation kept the record's encoding, then converts a copy, so the same
  // expected bytes serve for the three encodings.
  static std::string Read(EStr str) {
    EXPECT_EQ(State(str).first, GetParam());
    return Bytes(Str(EStrCopySetEncodingImpl(str, kESEPDFDoc)));
  }

  // Takes over the fields and the array. Deleting the array does not delete the records in it, so
  // each is wrapped in a Str that does.
  static Strings TakeFields(Array fields) {
    Strings texts;
    for (int16_t index = 0; index < ArrayGetCount(fields); ++index) {
      texts.push_back(Read(Str(static_cast<EStr>(ArrayGetItem(fields, index)))));
    }
    ArrayDelete(fields);
    return texts;
  }
};
INSTANTIATE_TEST_SUITE_P(, EStrTextTest,
                         testing::Values(kESEPDFDoc, kESEUnicode, kESEUnicodeVariant));

TEST_P(EStrTextTest, EditsTheTextAndForgetsItsHash) {
  // Indexes count characters, and out-of-range ones have fixed outcomes. Inserting at 9 appends,
  // but inserting at -1 or replacing at 3 changes nothing. A substring that starts at -3 starts at
  // 0 and keeps its length of 2. Replacement runs from left to right without overlap, so removing
  // "aa" from "aaa" leaves "a". EStrReplaceByIndex excludes its end index: 1 to 3 replaces "bc".
  // An end before the start replaces nothing and inserts at the start.
  const struct {
    const char* before;
    Edit edit;
    const char* after;
  } cases[] = {
      {"abc", [](EStr s) { EStrCatChar(s, 0xE9); }, "abc\xE9"},
      {"abc", [](EStr s) { EStrInsertChar(s, 'x', 1); }, "axbc"},
      {"abc", [](EStr s) { EStrInsertChar(s, 'x', 9); }, "abcx"},
      {"abc", [](EStr s) { EStrInsertChar(s, 'x', -1); }, "abc"},
      {"abc", [](EStr s) { EStrReplaceChar(s, 'x', 2); }, "abx"},
      {"abc", [](EStr s) { EStrReplaceChar(s, 'x', 3); }, "abc"},
      {"abc", [](EStr s) { EStrRemoveCharAt(s, 1); }, "ac"},
      {"abc", [](EStr s) { EStrRemoveCharAt(s, -1); }, "abc"},
      {"abc", [](EStr s) { EStrRemoveCharAt(s, 3); }, "abc"},
      {"abc", [](EStr s) { EStrCharTrunc(s, 1); }, "a"},
      {"abc", [](EStr s) { EStrCharTrunc(s, 4); }, "abc"},
      {"abc", [](EStr s) { EStrTrunc(s, 2); }, "ab"},
      {"abc", [](EStr s) { EStrTrunc(s, 4); }, "abc"},
      {"abc", [](EStr s) { EStrTrunc(s, -1); }, "abc"},
      {"abc", [](EStr s) { EStrTruncFront(s, 2); }, "c"},
      {"abc", [](EStr s) { EStrTruncFront(s, 9); }, ""},
      {"abc", [](EStr s) { EStrTruncFront(s, 0); }, "abc"},
      {"abcd", [](EStr s) { EStrSubstr(s, s, 1, 2); }, "bc"},
      {"abcd", [](EStr s) { EStrSubstr(s, s, -3, 2); }, "ab"},
      {"abcd", [](EStr s) { EStrSubstr(s, s, 2, kESToTheEnd); }, "cd"},
      {"abcd", [](EStr s) { EStrSubstr(s, s, 2, INT32_MAX); }, "cd"},
      {"abcd", [](EStr s) { EStrSubstr(s, s, 9, 1); }, ""},
      {" a b\t", EStrStrip, "a b"},
      {" a b\t", EStrStripAll, "ab"},
      {"banana", [](EStr s) { EStrStripChar(s, 'a'); }, "bnn"},
      {"ab", [](EStr s) { EStrStripChar(s, 0xFEFF); }, "ab"},
      {"banana", [](EStr s) { EStrReplace(s, Str("a"), Str(L"xy")); }, "bxynxynxy"},
      {"aaa", [](EStr s) { EStrReplace(s, Str(L"aa"), Str("")); }, "a"},
      {"abc", [](EStr s) { EStrReplace(s, Str(""), Str("x")); }, "abc"},
      {"abcd", [](EStr s) { EStrReplaceByIndex(s, Str("xyz"), 1, 3); }, "axyzd"},
      {"abcd", [](EStr s) { EStrReplaceByIndex(s, Str(L"x"), -5, 9); }, "x"},
      {"abcd", [](EStr s) { EStrReplaceByIndex(s, Str("x"), 3, 1); }, "abcxd"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    const Str str = Make(each.before);
    // Hashing first fills the cached value. An edit that forgot to clear it would return the old
    // hash below.
    EStrHash(str);
    each.edit(str);
    EXPECT_EQ(Read(str), each.after);
    EXPECT_EQ(EStrHash(str), EStrHash(Make(each.after)));
  }
}

TEST_P(EStrTextTest, FindsCharactersAndStrings) {
  const Str text = Make("aaabca");
  EXPECT_EQ(EStrGetCharLen(text), 6);
  EXPECT_EQ(EStrCharAt(text, 3), 'b');
  // The index just behind the last character is valid and gives the full length.
  EXPECT_EQ(getBytePosForCharIndex(text, 6, nullptr), EStrGetLen(text));
  EXPECT_EQ(EStrIndexOf(text, 'b', true), 3);
  EXPECT_EQ(EStrIndexOf(text, 'a', false), 5);
  EXPECT_EQ(EStrIndexOf(text, 'x', true), kESNotFound);
  EXPECT_EQ(EStrIndexOfStartAt(text, 'a', 3, true), 5);
  // Going forwards, a negative start counts as 0; going backwards it finds nothing, while a start
  // past the end counts as the last character.
  EXPECT_EQ(EStrIndexOfStartAt(text, 'b', -2, true), 3);
  EXPECT_EQ(EStrIndexOfStartAt(text, 'a', 4, false), 2);
  EXPECT_EQ(EStrIndexOfStartAt(text, 'c', INT32_MAX, false), 4);
  EXPECT_EQ(EStrIndexOfStartAt(text, 'a', -1, false), kESNotFound);

  EXPECT_EQ(EStrFindStr(text, Str("aab"), 0), 1);
  EXPECT_EQ(EStrFindStr(text, Str(L"a"), 3), 5);
  EXPECT_EQ(EStrFindStr(text, Str("ab"), 3), kESNotFound);
  // Unlike the character search, the string search does not move a negative start to 0. An empty
  // or null needle is not found either.
  EXPECT_EQ(EStrFindStr(text, Str("a"), -1), kESNotFound);
  EXPECT_EQ(EStrFindStr(text, Str(""), 6), kESNotFound);
  EXPECT_EQ(EStrFindStr(text, nullptr, 0), kESNotFound);
}

TEST_P(EStrTextTest, SnarfsWhatLiesBetweenDelimiters) {
  const Str text = Make("a(bc)d(ef]"), open("("), close(")"), out("");
  // The result is the index behind the closing delimiter, so it can be passed on as the next
  // start, as 5 is below.
  EXPECT_EQ(EStrSnarf(text, open, close, 0, out), 5);
  EXPECT_EQ(Read(out), "bc");
  // No ")" follows, so the last character is taken as the closing delimiter: "ef" is returned
  // without "]", and the result is the text's length.
  EXPECT_EQ(EStrSnarf(text, open, close, 5, out), 10);
  EXPECT_EQ(Read(out), "ef");
  // Without an opening delimiter, the character at the start index takes its place and is left
  // out.
  EXPECT_EQ(EStrSnarf(text, nullptr, close, 0, out), 5);
  EXPECT_EQ(Read(out), "(bc");
  EXPECT_EQ(EStrSnarf(text, open, close, 7, out), kESNotFound);
}

TEST_P(EStrTextTest, SplitsIntoFields) {
  const Str comma(",");
  // Empty fields at the front and in the middle are kept, but one behind the last separator is
  // dropped. An empty text therefore has no fields.
  EXPECT_EQ(TakeFields(EStrSplit(Make(",a,,b,"), comma)), (Strings{"", "a", "", "b"}));
  EXPECT_EQ(TakeFields(EStrSplit(Make(""), comma)), Strings{});
  EXPECT_EQ(TakeFields(EStrSplit(Make("a, b, c"), Str(", "))), (Strings{"a", "b", "c"}));
  EXPECT_EQ(TakeFields(EStrSplit(Make("a,b"), Str(""))), Strings{"a,b"});
  // The separator matches as a whole and in order, so ";," does not split at ",;".
  EXPECT_EQ(TakeFields(EStrSplit(Make("a,;b;,c,;"), Str(",;"))), (Strings{"a", "b;,c"}));
  EXPECT_EQ(TakeFields(EStrSplit(Make("a,b"), Str(",;"))), Strings{"a,b"});
  // The last of the requested fields takes the rest of the text, separators included. Too short a
  // text is filled up with empty fields to the number asked for.
  EXPECT_EQ(TakeFields(EStrSplitNum(Make("a,;b,;c"), Str(",;"), 2)), (Strings{"a", "b,;c"}));
  EXPECT_EQ(TakeFields(EStrSplitNum(Make("a,,b"), comma, 2)), (Strings{"a", ",b"}));
  EXPECT_EQ(TakeFields(EStrSplitNum(Make("a"), comma, 3)), (Strings{"a", "", ""}));
  // Here the second text is a set of characters, and each field ends with the one that closed it.
  EXPECT_EQ(TakeFields(EStrSplitKeep(Make("a,;b"), Str(";,"))), (Strings{"a,", ";", "b"}));
}

TEST_P(EStrTextTest, AppendsReplacesAndSplitsInLinearTime) {
  const auto processorTime = [](int fields) {
    constexpr int kFieldLength = 20;
    const std::clock_t start = std::clock();
    const Str text = Make("");
    for (int index = 1; index <= fields * kFieldLength; ++index) {
      EStrCatChar(text, index % kFieldLength == 0 ? ',' : 'a');
    }
    EStrReplace(text, Str("a"), Str("bc"));
    // A field of 19 letters and a comma has 39 characters once each letter has doubled.
    EXPECT_EQ(EStrGetCharLen(text), fields * (2 * kFieldLength - 1));
    EXPECT_EQ(std::ssize(TakeFields(EStrSplit(text, Str(",")))), fields);
    return std::clock() - start;
  };
  // Sixteen times the text would take 256 times as long if the work were quadratic.
  EXPECT_LT(processorTime(16'000), 64 * processorTime(1'000));
}

class EStrEditTest : public PluginTest {};

TEST_F(EStrEditTest, CountsUnitsOrSignedBytes) {
  const Str units(L"aé日"), bytes("a\xE9");
  int32_t count = 0;
  // The mark takes two bytes and each unit two more: 2 + 3 * 2 = 8.
  EXPECT_EQ(getBytePosForCharIndex(units, 3, &count), 8);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(getBytePosForCharIndex(units, 4, nullptr), kESNotFound);
  EXPECT_EQ(getBytePosForCharIndex(bytes, 2, nullptr), 2);
  EXPECT_EQ(getBytePosForCharIndex(bytes, -1, nullptr), kESNotFound);
  EXPECT_EQ(EStrCharAt(units, 1), 0xE9);
  // A byte is sign-extended, so E9 becomes 0xFFE9, while the same letter held as a unit stays
  // 0xE9.
  EXPECT_EQ(EStrCharAt(bytes, 1), 0xFFE9);
  EXPECT_EQ(EStrCharAt(bytes, 3), 0);
  // An empty record of units still holds its mark, and must count as empty all the same.
  EXPECT_TRUE(EStrIsNull(Str(L"")));
  EXPECT_FALSE(EStrIsNull(bytes));
}

TEST_F(EStrEditTest, NeverMatchesAcrossTwoUnits) {
  // The text's bytes are 41 42 43 44. The needle 42 43 occurs in them, but begins in the middle of
  // a unit.
  const Str text(L"\u4142\u4344"), straddling(L"\u4243");
  EXPECT_EQ(EStrFindStr(text, straddling, 0), kESNotFound);
  EStrReplace(text, straddling, Str("x"));
  EStrStripChar(text, 0x4243);
  EXPECT_EQ(State(text), Unicode(L"\u4142\u4344"));
}

TEST_F(EStrEditTest, TheUnicodeVariantIsEditedInUnits) {
  const Str str(Marked(L"abc"), kESEUnicodeVariant);
  EStrTrunc(str, 2);
  EStrCatChar(str, u'日');
  EStrReplace(str, Str("a"), Str("xy"));
  // The edits keep exactly one mark at the front.
  EXPECT_EQ(State(str), Encoded(kESEUnicodeVariant, Marked(L"xyb日")));

  const Str empty(EStrNewImpl(nullptr, kESEUnicodeVariant));
  EStrCatChar(empty, 'a');
  EXPECT_EQ(State(empty), Encoded(kESEUnicodeVariant, Marked(L"a")));
}

TEST_F(EStrEditTest, SkipsASeparatorAsLongAsItIsInTheText) {
  // The text is in Shift-JIS and the separator in units with a mark, so the two records differ in
  // length. Skipping by the length of the separator's own record would cut into the next field.
  const auto inShiftJIS = [](std::wstring_view text) {
    const std::vector<char> bytes = Iconv<char>(text, "SHIFT_JIS");
    return Str(std::string(bytes.begin(), bytes.end()), kESEJapanese);
  };
  const Array fields = EStrSplit(inShiftJIS(L"日、本"), Str(L"、"));
  ASSERT_EQ(ArrayGetCount(fields), 2);
  for (int16_t index = 0; index < 2; ++index) {
    const Str field(static_cast<EStr>(ArrayGetItem(fields, index)));
    EXPECT_EQ(State(field), State(inShiftJIS(index == 0 ? L"日" : L"本")));
  }
  ArrayDelete(fields);
}

TEST_F(EStrEditTest, TakesTheTailFromTheLastOccurrence) {
  EXPECT_EQ(Bytes(Str(EStrrStr(Str("a.b.c"), Str(".")))), ".c");
  // Occurrences may overlap: the last "aa" in "aaa" begins at index 1.
  EXPECT_EQ(Bytes(Str(EStrrStr(Str("aaa"), Str("aa")))), "aa");
  EXPECT_EQ(EStrrStr(Str("abc"), Str(".")), nullptr);
  // Records in different encodings do not match, even where their bytes are the same.
  EXPECT_EQ(EStrrStr(Str("a.b"), Str(".", kESERoman)), nullptr);
  // Units answer nothing; a search of their bytes would stop at the zero behind the mark.
  for (const ESEncoding encoding : {kESEUnicode, kESEUnicodeVariant}) {
    SCOPED_TRACE(encoding);
    const Str text(Marked(L"a.b"), encoding);
    for (const wchar_t* needle : {L".", L"x"}) {
      EXPECT_EQ(Bytes(Str(EStrrStr(text, Str(Marked(needle), encoding)))), "(null)");
    }
  }
}

TEST_F(EStrEditTest, RewritesDigitsAndMarkup) {
  const Str digits("a19"), letters("abc"), markup("a<b>/&\xE9");
  // The number is the code of the digit zero to write. Neither 0, nor the ordinary "0" itself, nor
  // a value beyond 16 bits asks for a change.
  for (const uint32_t ignored : {0U, 0x30U, 0x10000U}) EStrReplaceDigits(digits, ignored);
  EXPECT_EQ(State(digits), PDFDoc("a19"));
  EStrReplaceDigits(digits, 0x660);
  // The digit 1 becomes 0x660 + 1. Such digits do not exist in PDFDoc, so the record turns into
  // units, but a text without digits keeps its encoding.
  EXPECT_EQ(State(digits), Unicode(L"a\u0661\u0669"));
  EStrReplaceDigits(letters, 0x660);
  EXPECT_EQ(State(letters), PDFDoc("abc"));

  EStrIffyCharsToCharEntities(markup);
  EXPECT_EQ(State(markup), PDFDoc("a&lt;b&gt;&#47;&amp;&#233;"));
  EXPECT_FALSE(IsUIRTL());
}

TEST_F(EStrEditTest, PrintingIsBounded) {
  const Str str("", kESEGreek);
  EStrPrintf(str, "%s", std::string(5000, 'x').c_str());
  // The text is cut at 4096 bytes, and the record keeps its encoding.
  EXPECT_EQ(State(str), Encoded(kESEGreek, std::string(4096, 'x')));
}

TEST_F(EStrEditTest, ComparesAcrossEncodings) {
  EXPECT_LT(EStrCmp(Str("B"), Str("a")), 0);
  EXPECT_GT(EStrICmp(Str("B"), Str(L"a")), 0);
  EXPECT_EQ(EStrICmp(Str(L"ABC"), Str("abc")), 0);
  EXPECT_EQ(EStrCmp(Str("\x80"), Str(L"•")), 0);
  EXPECT_EQ(EStrCmp(Str("a", kESEJapanese), Str("a")), 0);

  EXPECT_LT(EStrCmpStrict(Str("a"), Str("b")), 0);
  // Between different encodings the encoding decides and the letters do not: "a" in Korean ranks
  // above "b" in PDFDoc. Exchanging the arguments must flip the sign, or sorting would be
  // inconsistent.
  EXPECT_EQ(EStrCmpStrict(Str(L"a"), Str("b", kESEKorean)), 1);
  EXPECT_EQ(EStrCmpStrict(Str("b", kESEKorean), Str(L"a")), -1);
  EXPECT_EQ(EStrCmpStrict(Str("a", kESEKorean), Str("b")), 1);
  EXPECT_EQ(EStrCmpStrict(Str("b"), Str("a", kESEKorean)), -1);

  EXPECT_EQ(EStrLexicalCmp(Str("a"), Str(L"日"), kESEJapanese), 0);
  // The result here is a difference between encoding numbers, not between letters.
  EXPECT_EQ(EStrLexicalCmp(Str("a"), Str(L"日"), kESEPDFDoc), kESEPDFDoc - kESEJapanese);
}

// Lowered as a Turkish locale lowers it, "I" would not be "i", in whatever encoding it is held.
TEST_F(EStrEditTest, FoldsAsciiAsAsciiInEveryLocaleAndEncoding) {
  ASSERT_TRUE(CompileTurkishLocales(folder));
  const ESEncoding encodings[] = {kESEPDFDoc, kESEUnicode, kESEUnicodeVariant, kESERoman};
  const auto in = [](ESEncoding encoding, const char* text) {
    return Str(EStrCopySetEncodingImpl(Str(text), encoding));
  };
  for (const char* locale : kTurkishLocales) {
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
    for (const ESEncoding a : encodings) {
      for (const ESEncoding b : encodings) {
        SCOPED_TRACE(testing::Message() << locale << ", " << a << " against " << b);
        EXPECT_EQ(EStrICmp(in(a, "FILE"), in(b, "file")), 0);
        // A dotless i, 0x131, would sort behind "j", 0x6A, so the order is checked as well as
        // equality.
        EXPECT_LT(EStrICmp(in(a, "I"), in(b, "j")), 0);
      }
    }
  }
}

TEST_F(EStrEditTest, HashesTheContentWithItsMark) {
  EXPECT_EQ(EStrHash(Str("")), 0x7198C640U);
  const Str str(L"ab");
  EXPECT_EQ(EStrHash(str), 0x1BFFACCEU);
  // A copy takes the cached hash along.
  EXPECT_EQ(Str(EStrCopyImpl(str))->hash, str->hash);
  EStrThisIsTheEncoding(str, kESEUnicodeVariant);
  // Another label gives the same bytes another meaning, so the cached hash is cleared; 0 marks it
  // as not computed.
  EXPECT_EQ(str->hash, 0U);
}

}  // namespace
