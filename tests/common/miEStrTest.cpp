// Storage, construction and encodings. The operations on the text are in miEStrEditTest.cpp.
#include "common/miEStr.h"

#include <malloc.h>

#include <functional>

#include "host/Encodings.h"
#include "host/Objects.h"
#include "host/Texts.h"
#include "support/EStrs.h"
#include "support/Faults.h"
#include "support/PluginTest.h"

namespace {

using namespace std::string_literals;

constexpr EStr kEnd = nullptr;
// Language and country codes hold two ASCII letters, the first in the high byte: 0x65 is "e" and
// 0x6E is "n".
constexpr uint16_t kEnglish = 0x656E;
constexpr uint16_t kUnitedStates = 0x5553;
// The escape character as one big-endian unit. The s suffix keeps the leading zero, at which a
// plain C string would end.
const std::string kEscapeUnit = "\0\x1B"s;
const std::string kJapanInShiftJIS = "\x93\xFA\x96\x7B";

class EStrTest : public PluginTest {
 protected:
  // Converts the given record itself, so a caller that passes a named one goes on with the
  // converted text.
  static Encoded Converted(const Str& str, ESEncoding target) {
    EStrSetEncoding(str, target);
    return State(str);
  }

  _t_QobDoc document;
};

TEST_F(EStrTest, TheMarkDecidesBetweenUnicodeAndPDFDoc) {
  EXPECT_EQ(State(Str(EStrNewImpl(nullptr, kESEUnicode))), Unicode(L""));
  EXPECT_EQ(State(Str(EStrNewImpl(nullptr, kESEPDFText))), PDFDoc(""));
  // Without a mark the requested Unicode is not believed, and the bytes are taken as PDFDoc. An
  // encoding such as Greek is accepted as given.
  EXPECT_EQ(State(Str("abc", kESEUnicode)), PDFDoc("abc"));
  EXPECT_EQ(State(Str("abc", kESEPDFText)), PDFDoc("abc"));
  EXPECT_EQ(State(Str(Marked(L"abc"), kESEPDFText)), Unicode(L"abc"));
  EXPECT_EQ(State(Str("abc", kESEGreek)), Encoded(kESEGreek, "abc"));

  const Str str("old");
  // The size cuts the mark in half, and a lone FE is only a letter.
  EXPECT_EQ(State(EStrSetBytesWithSize(str, "\xFE\xFF", kESEUnicode, 1)), PDFDoc("\xFE"));
  EXPECT_EQ(State(EStrSetBytesWithSize(str, "a\0b", kESEPDFText, 3)), PDFDoc("a\0b"s));
  EXPECT_EQ(State(Str(EStrCopyImpl(str))), PDFDoc("a\0b"s));
  // A null source gives an empty text whatever the size says, and a size of 0 does the same with a
  // real source.
  EXPECT_EQ(State(EStrSetBytesWithSize(str, nullptr, kESEUnicode, 9)), Unicode(L""));
  EXPECT_EQ(State(EStrSetBytesWithSize(str, "x", kESEUnicode, 0)), Unicode(L""));
}

TEST_F(EStrTest, TakesUnitsInEitherByteOrder) {
  const ZSUTF16 units[] = {'a', 0x65E5, 0};
  EXPECT_EQ(State(Str(EStrNewFromZSUns16(units))), Unicode(L"a日"));
  EXPECT_EQ(State(Str(EStrNewFromZSUns16(nullptr))), Unicode(L""));
  // The length counts bytes, so 2 covers only the first unit.
  EXPECT_EQ(State(Str(EStrNewFromZSUns16WithLen(units, 2))), Unicode(L"a"));
  EXPECT_EQ(State(Str(EStrNewFromZSUns16WithLen(units, 0))), Unicode(L""));

  const Str str("old");
  // Here 0 means to read up to a zero unit. The literal's own closing zero completes that unit.
  EXPECT_EQ(State(EStrSetUCSBytesWithSize(str, "\0a\x65\xE5\0", 0)), Unicode(L"a日"));
  // The mark is turned round with the text, from FE FF to FF FE.
  EStrFlipBytes(str);
  EXPECT_EQ(Bytes(str),
            "\xFF\xFE"
            "a\0\xE5\x65"s);
  EXPECT_EQ(ReadOneUniChar("\x65\xE5", 2), 0x65E5);
  // A unit needs two bytes; with only one available the answer is 0.
  EXPECT_EQ(ReadOneUniChar("\x65\xE5", 1), 0);
}

TEST_F(EStrTest, TheBufferDoublesAndShrinksOnlyWhenLargeAndHalfEmpty) {
  const Str str("");
  // The capacity must exceed the bytes needed: 31 fit into 32, but 32 take 64. A block of 128 is
  // kept even for 10 bytes. A block of 256 is kept for 128 and given up for 60.
  const std::pair<int, int> steps[] = {{0, 32},   {31, 32},   {32, 64},   {100, 128},
                                       {10, 128}, {128, 256}, {128, 256}, {60, 64}};
  for (const auto& [needed, capacity] : steps) {
    EStrCheckImpl(str, needed);
    EXPECT_EQ(str->capacity, capacity) << needed;
  }

  const Str cut(std::string(300, 'x'));
  EStrCheckImpl(cut, 5);
  // Shrinking cuts the text to what fits: 30 of the smallest block's 32 bytes, which leaves two
  // for a closing zero unit.
  EXPECT_EQ(Bytes(cut), std::string(30, 'x'));
}

TEST_F(EStrTest, IsSizedByHand) {
  // The size includes the mark, so 4 bytes leave room for one unit.
  EXPECT_EQ(Bytes(Str(EStrNewSizeImpl(4, kESEUnicode))), "\xFE\xFF\0\0"s);
  const Str str("abcdef");
  EStrSetSize(str, 3, false);
  EXPECT_EQ(Bytes(str), "abc");
  // With true, the old text is wiped as well, not only the bytes that were added.
  EStrSetSize(str, 40, true);
  EXPECT_EQ(Bytes(str), std::string(40, '\0'));

  EXPECT_EQ(Guarded([&] { EStrCheckImpl(str, -1); }), kErrBadArgument);
  EXPECT_EQ(Guarded([&] { EStrSetSize(str, -1, false); }), kErrBadArgument);
  EXPECT_EQ(Guarded([&] { EStrNewSizeImpl(-1, kESEPDFDoc); }), kErrBadArgument);
  EXPECT_EQ(Guarded([&] { EStrSetBytesWithSize(str, "a", kESEPDFDoc, -1); }), kErrBadArgument);
  // A negative size is a bad argument, but one too large to allocate is reported as lack of
  // memory.
  EXPECT_EQ(Guarded([&] { EStrSetSize(str, INT32_MAX, false); }), kErrBareNoMemory);
}

TEST_F(EStrTest, DestroyingWipesTheMemory) {
  EStr str = EStrNewImpl("secret", kESEPDFDoc);
  // Static because the replacement is a plain function pointer, whose lambda cannot capture
  // locals.
  static std::string freed;
  static const auto original = host::Replace(ZolvSupport_FreeMemory, [](void* block) {
    freed.append(static_cast<char*>(block), 8);
    host::Free(block);
  });
  EStrDestroy(&str);
  host::Replace(ZolvSupport_FreeMemory, original);
  // Two blocks are freed, the text and its record, and the first 8 bytes of each must be zero by
  // then: 2 * 8 = 16.
  EXPECT_EQ(freed, std::string(16, '\0'));
  EXPECT_EQ(str, nullptr);

  // Destroying sets the pointer to null, which makes a second call harmless.
  EStrDestroy(&str);
  EStrDestroy(nullptr);
  EStrDelete(nullptr);
}

TEST_F(EStrTest, ALanguageEscapeMovesIntoTheFields) {
  const struct {
    std::string escape;
    // The escape may lack a country, its closing unit or both codes. What is missing reads as 0,
    // and the text still begins behind it.
    uint16_t language, country;
  } cases[] = {{kEscapeUnit + "enUS" + kEscapeUnit, kEnglish, kUnitedStates},
               {kEscapeUnit + "en" + kEscapeUnit, kEnglish, 0},
               {kEscapeUnit + "en", kEnglish, 0},
               {kEscapeUnit, 0, 0}};
  for (const auto& [escape, language, country] : cases) {
    const Str original("\xFE\xFF" + escape + "\0A"s, kESEPDFText);
    const Str converted(EStrCopySetEncodingImpl(original, kESEPDFDoc));
    const Str assigned("");
    // The fields have to survive both the conversion and the assignment, since the escape is no
    // longer in the text.
    EStrAssign(assigned, converted);
    EXPECT_EQ(State(original), Unicode(L"A"));
    EXPECT_EQ(State(assigned), PDFDoc("A"));
    EXPECT_EQ(EStrGetLanguage(assigned), language);
    EXPECT_EQ(EStrGetCountry(assigned), country);
  }
  EXPECT_EQ(EStrCopySetEncodingImpl(nullptr, kESEPDFDoc), nullptr);
}

TEST_F(EStrTest, JoinsInTheEncodingOfTheFirstAndSkipsEmptyRecords) {
  const Str empty(""), bytes("caf\xE9"), units(L"日");
  // The empty PDFDoc record comes first but is skipped, so the units decide the encoding. In the
  // next call the bytes decide, and 日 turns into the bullet 0x80.
  EXPECT_EQ(State(Str(EStrNewFromEStr(empty, units.Get(), bytes.Get(), kEnd))), Unicode(L"日café"));
  EXPECT_EQ(State(Str(EStrNewFromEStr(bytes, empty.Get(), units.Get(), kEnd))),
            PDFDoc("caf\xE9\x80"));
  // When each source is empty there is no record at all, not an empty one.
  EXPECT_EQ(EStrNewFromEStr(empty, kEnd), nullptr);

  EStrCatEStr(units, empty.Get(), bytes.Get(), nullptr);
  EStrCatEStr(units, nullptr);
  // These sources are raw bytes in the record's own encoding, so a record of units needs units
  // that end in a zero unit.
  EStrCat(units, Terminated(L"!").c_str());
  EStrCat(units, nullptr);
  EStrPrepend(units, Terminated(L"¡").c_str());
  EStrPrepend(units, "");
  EXPECT_EQ(State(units), Unicode(L"¡日café!"));

  swapEStrs(units, bytes);
  EXPECT_EQ(State(units), PDFDoc("caf\xE9"));
  EXPECT_EQ(State(bytes), Unicode(L"¡日café!"));
}

TEST_F(EStrTest, ASourceMayLieInTheRecordItself) {
  // A heap that moves every block that it resizes, and spoils the old one.
  host::Replace(ZolvSupport_ReallocateMemory, [](void* block, size_t size) {
    // Always moving the block exposes an operation that still reads its source through the old
    // address. An ordinary heap often grows a block in place and would hide that.
    char* moved = static_cast<char*>(host::Allocate(size));
    const size_t kept = malloc_usable_size(block);
    std::copy_n(static_cast<char*>(block), std::min(kept, size), moved);
    // Volatile, because the compiler may otherwise drop writes to memory that is about to be
    // freed.
    std::fill_n(static_cast<volatile char*>(block), kept, '#');
    host::Free(block);
    return static_cast<void*>(moved);
  });

  // The text has 300 characters, and its single "z" at index 299 shows whether the right part was
  // copied: offset 298 gives "az".
  const std::string text = std::string(299, 'a') + "z";
  // The record serves as its own source, either whole or through a pointer into its text.
  // EStrSnarf without delimiters starts at 296 and leaves out the first and last characters, 296
  // and 299, so "aa" remains.
  const std::pair<std::function<void(EStr)>, std::string> cases[] = {
      {[](EStr s) { EStrCat(s, s->bytes); }, text + text},
      {[](EStr s) { EStrSetBytes(s, s->bytes + 298, kESEPDFDoc); }, "az"},
      {[](EStr s) { EStrSetBytesWithSize(s, s->bytes + 297, kESEPDFDoc, 3); }, "aaz"},
      {[](EStr s) { EStrSetUCSBytesWithSize(s, s->bytes + 298, 2); },
       "\xFE\xFF"
       "az"},
      {[](EStr s) { EStrPrepend(s, s->bytes + 299); }, "z" + text},
      {[](EStr s) { EStrCatEStr(s, s, s, nullptr); }, text + text + text},
      {[](EStr s) { EStrAssign(s, s); }, text},
      {[](EStr s) { EStrSubstr(s, s, 298, 2); }, "az"},
      {[](EStr s) { EStrSnarf(s, nullptr, nullptr, 296, s); }, "aa"},
      {[](EStr s) { EStrReplace(s, s, s); }, text},
      {[](EStr s) { EStrReplaceByIndex(s, s, 0, 1); }, text + text.substr(1)},
      {[](EStr s) { EStrPrintf(s, "<%s>", s->bytes + 299); }, "<z>"},
  };
  for (const auto& [operation, expected] : cases) {
    const Str str(text);
    operation(str);
    EXPECT_EQ(Bytes(str), expected);
  }
}

TEST_F(EStrTest, NumbersAndLocalizedStringsAreInTheDefaultEncoding) {
  EXPECT_EQ(State(Str(EStrNewFromIntImpl(INT32_MIN))), Encoded(kESEDefault, "-2147483648"));
  // Without a record to fill, the call returns null.
  EXPECT_EQ(EStrSetBytesFromInt(nullptr, 1), nullptr);
  const host::ProcessLifetime stringTable;
  EXPECT_EQ(State(Str(EStrNewFromIDImpl(IDS_LANGUAGE))), Encoded(kESEDefault, "ENU"));
  // An ID whose string is empty must still replace the old text.
  EXPECT_EQ(Bytes(EStrSetBytesFromID(Str("old"), IDS_ABOUT_DESCRIPTION2)), "");
}

TEST_F(EStrTest, SpellsEveryKindOfDocumentObject) {
  // The letters þÿ begin at byte 1024, the start of a second chunk if the stream is read 1024
  // bytes at a time. Only the start of the whole stream may decide the encoding.
  const std::string secondChunkLooksMarked = std::string(1024, 'a') +
                                             "\xFE\xFF"
                                             "b";
  const std::wstring longText(1500, L'é');
  // Fixed numbers are written without trailing zeros and with four decimals here: 0x5555 / 65536
  // gives 0.3333. A string object keeps a zero byte, but a stream of bytes ends at it. Half a unit
  // at the end of a marked string is dropped.
  const std::pair<QobObj, Encoded> cases[] = {
      {QobObj(), PDFDoc("")},
      {document.AddInteger(-42), PDFDoc("-42")},
      {document.AddFixed(-0x18000), PDFDoc("-1.5")},
      {document.AddFixed(0x5555), PDFDoc("0.3333")},
      {document.AddFixed(100 << 16), PDFDoc("100")},
      {document.AddBoolean(true), PDFDoc("true")},
      {document.AddBoolean(false), PDFDoc("false")},
      {document.AddName("Type"), PDFDoc("Type")},
      {document.AddString("a\0b"s), PDFDoc("a\0b"s)},
      {document.AddString("\xFE\xFF" + kEscapeUnit + "en" + kEscapeUnit + "\0A"s), Unicode(L"A")},
      {document.AddString("\xFE\xFF\0A\0"s), Unicode(L"A")},
      {document.AddDictionary(), PDFDoc("<<dict>>")},
      {document.AddArray(), PDFDoc("[array]")},
      {document.AddStream(""), PDFDoc("")},
      {document.AddStream("a\0"s + std::string(2000, 'b')), PDFDoc("a")},
      {document.AddStream(secondChunkLooksMarked), PDFDoc(secondChunkLooksMarked)},
      {document.AddStream(Marked(longText)), Unicode(longText)},
  };
  for (const auto& [object, expected] : cases) {
    EXPECT_EQ(State(Str(EStrNewFromQobObjImpl(object))), expected);
    // Filling an existing record must give the same result, although it held units before.
    EXPECT_EQ(State(EStrSetBytesFromQobObj(Str(L"old"), object)), expected);
  }

  // A string that ends in half a unit still takes whole units after it.
  const Str odd(EStrNewFromQobObjImpl(document.AddString("\xFE\xFF\0A\0"s)));
  // Were the odd byte still counted, "B" would be joined half a unit out of step.
  EStrCatEStr(odd, Str("B").Get(), nullptr);
  EXPECT_EQ(State(odd), Unicode(L"AB"));
}

TEST_F(EStrTest, DictionariesHoldPDFTextStrings) {
  const QobObj dictionary = document.AddDictionary({{"Number", document.AddInteger(1)}});
  const ZSAtom key = Core_AtomFromString("Title");
  EStrQobDictPut(dictionary, key, Str(L"café"));
  // What fits PDFDoc is stored as such, without a mark; Japanese text is stored as units.
  EXPECT_EQ(host::ValueOf<std::string>(host::EntryOf(dictionary, "Title")), "caf\xE9");
  EStrQobDictPut(dictionary, key, Str(kJapanInShiftJIS, kESEJapanese));
  // A null record leaves the entry as it is, so 日本 is read back below.
  EStrQobDictPut(dictionary, key, nullptr);
  EXPECT_EQ(State(Str(EStrQobDictGet(&dictionary, key))), Unicode(L"日本"));
  // A value that is not a string gives null, as does an object that is not a dictionary.
  EXPECT_EQ(EStrQobDictGet(&dictionary, Core_AtomFromString("Number")), nullptr);

  const QobObj array = document.AddArray();
  const Str value("x");
  EXPECT_EQ(EStrQobDictGet(&array, key), nullptr);
  EXPECT_EQ(Guarded([&] { EStrQobDictPut(array, key, value); }), kErrBareNoMemory);
  // A null key is ignored before the object is looked at, so even an array raises nothing.
  EXPECT_EQ(Guarded([&] { EStrQobDictPut(array, kZSAtomNull, value); }), kErrNone);
}

TEST_F(EStrTest, ABytesTextThatBeginsLikeTheMarkKeepsItsLetters) {
  // In these encodings the letters þÿ are the bytes FE FF, the same as the mark. An operation that
  // looked for a mark again after its edit would turn the text into units.
  const std::string text = InLatin1(L"þÿa");
  for (const ESEncoding encoding : {kESEPDFDoc, kESERoman, kESEDefault}) {
    SCOPED_TRACE(encoding);
    const struct {
      std::string before;
      std::function<void(EStr)> operation;
      std::string after;
    } cases[] = {
        {"old", [&](EStr s) { EStrAssign(s, Str(text, encoding)); }, text},
        {"old", [&](EStr s) { EStrSetBytes(s, text.c_str(), encoding); }, text},
        {text, [](EStr s) { EStrReplace(s, Str("a"), Str("bc")); }, InLatin1(L"þÿbc")},
        {text, [](EStr s) { EStrReplace(s, Str("x"), Str("y")); }, text},
        {text, [](EStr s) { EStrPrepend(s, "x"); }, "x" + text},
        {"a", [](EStr s) { EStrPrepend(s, "\xFE\xFF\0"); }, text},  // Ends as an empty marked text.
        {"", [&](EStr s) { EStrCat(s, text.c_str()); }, text},
        {"x" + text, [](EStr s) { EStrTruncFront(s, 1); }, text},
        {text + " \t", [](EStr s) { EStrStrip(s); }, text},
        {InLatin1(L"þÿ a b"), [](EStr s) { EStrStripAll(s); }, InLatin1(L"þÿab")},
    };
    for (const auto& [before, operation, after] : cases) {
      const Str str(before, encoding);
      operation(str);
      EXPECT_EQ(State(str), Encoded(encoding, after)) << testing::PrintToString(before);
    }
    const Str markup(text, encoding);
    EStrIffyCharsToCharEntities(markup);
    // The entities carry the codes of the letters, 254 and 255, and the result is PDFDoc whichever
    // encoding went in.
    EXPECT_EQ(State(markup), PDFDoc("&#254;&#255;a"));
    EXPECT_EQ(EStrICmp(Str(InLatin1(L"þÿA"), encoding), Str(text, encoding)), 0);
    EXPECT_LT(EStrCmp(Str(InLatin1(L"þÿA"), encoding), Str(text, encoding)), 0);
  }
}

TEST_F(EStrTest, APDFDocTextThatBeginsLikeTheMarkReadsBackAsItsLetters) {
  const std::string bytes = InLatin1(L"þÿab");
  // Three ways to the same record: built from bytes, converted from units and forced from units.
  // Each must remember that its first two bytes are letters.
  const std::function<Str()> makers[] = {
      [&] { return Str(bytes); },
      [] {
        Str str(L"þÿab");
        EStrSetEncoding(str, kESEPDFDoc);
        return str;
      },
      [] {
        Str str(L"þÿab");
        EStrForceToHost(str, kESEPDFDoc);
        return str;
      },
  };
  const QobObj dictionary = document.AddDictionary();
  const ZSAtom key = Core_AtomFromString("Title");
  for (const auto& make : makers) {
    EXPECT_EQ(State(make()), PDFDoc(bytes));
    EXPECT_EQ(Converted(make(), kESEUnicode), Unicode(L"þÿab"));
    EXPECT_EQ(Converted(make(), kESEPDFText), Unicode(L"þÿab"));
    EXPECT_EQ(host::TextAsUtf8(HostText(ZSTextFromEStr(make())).get()), "þÿab");
    EStrQobDictPut(dictionary, key, make());
    // In a PDF string a leading FE FF is the mark, so this text can only be stored as units, and
    // comes back as such.
    EXPECT_EQ(State(Str(EStrQobDictGet(&dictionary, key))), Unicode(L"þÿab"));
  }
}

TEST_F(EStrTest, AForcedTextReadsTheSameInAnEncodingWithTheMark) {
  const std::string letters = InLatin1(L"þÿab");
  // Forcing to PDFText gives bytes when they cannot be misread and units when the text begins with
  // þÿ. The Unicode variant is reached through bytes, so 日 is lost to a bullet there.
  const struct {
    Encoded source;
    ESEncoding target;
    Encoded expected;
  } cases[] = {
      {PDFDoc(letters), kESEUnicode, Unicode(L"þÿab")},
      {PDFDoc(letters), kESEPDFText, Unicode(L"þÿab")},
      {Unicode(L"þÿab"), kESEPDFText, Unicode(L"þÿab")},
      {PDFDoc(letters), kESEUnicodeVariant, Encoded(kESEUnicodeVariant, Marked(L"þÿab"))},
      {Unicode(L"a日"), kESEUnicodeVariant, Encoded(kESEUnicodeVariant, Marked(L"a•"))},
      {Unicode(L"ab"), kESEPDFText, PDFDoc("ab")},
  };
  for (const auto& [source, target, expected] : cases) {
    const Str str(source.second, source.first);
    EStrForceToHost(str, target);
    EXPECT_EQ(State(str), expected) << target;
  }
}

TEST_F(EStrTest, ConvertsBetweenEncodings) {
  EXPECT_EQ(Converted(Str("\x80\xA0\xE9"), kESEUnicode), Unicode(L"•€é"));
  // In PDFDoc 0x80 is the bullet and 0xA0 the euro sign. The two Japanese characters have no code,
  // and each becomes a bullet.
  EXPECT_EQ(Converted(Str(L"a日\uFF9B€é"), kESEPDFDoc), PDFDoc("a\x80\x80\xA0\xE9"));
  EXPECT_EQ(Converted(Str(L"日本"), kESEJapanese), Encoded(kESEJapanese, kJapanInShiftJIS));
  EXPECT_EQ(Converted(Str(L"日本"), kESEBest), Encoded(kESEJapanese, kJapanInShiftJIS));
  EXPECT_EQ(Converted(Str(L"é"), kESEPDFText), PDFDoc("\xE9"));
  EXPECT_EQ(Converted(Str(kJapanInShiftJIS, kESEJapanese), kESEPDFText), Unicode(L"日本"));
  EXPECT_EQ(Converted(Str(L"þÿab"), kESEPDFText), Unicode(L"þÿab"));
  EXPECT_EQ(Converted(Str(L""), kESEPDFText), PDFDoc(""));
  EXPECT_EQ(Converted(Str(""), kESEUnicode), Unicode(L""));

  const Str variant("\xE9");
  EXPECT_EQ(Converted(variant, kESEUnicodeVariant), Encoded(kESEUnicodeVariant, Marked(L"é")));
  // Going back to bytes must also remove the mark.
  EXPECT_EQ(Converted(variant, kESERoman), Encoded(kESERoman, "\xE9"));

  host::SetDocEncoding(kZSEncodingShiftJIS);
  // The meaning of kESEHost follows the host's current setting, so that has to be set before the
  // conversion.
  EXPECT_EQ(Converted(Str(L"日本"), kESEHost), Encoded(kESEHost, kJapanInShiftJIS));
}

TEST_F(EStrTest, ALongTextLosesOnlyTheCharactersThatDoNotConvert) {
  const std::wstring run(5000, L'x');
  const std::string bytes(5000, 'x');
  // A character that does not convert costs only itself; the runs on both sides of it must come
  // through whole.
  EXPECT_EQ(Converted(Str(run + L"日" + run + L"本"), kESEPDFDoc),
            PDFDoc(bytes + "\x80" + bytes + "\x80"));

  const Str range(L"日a本語");
  // The end index is excluded: 1 to 3 covers "a" and 本, and leaves 語 alone.
  EStrForceToHostR(range, 1, 3, kZSEncodingPDFDoc);
  EXPECT_EQ(State(range), Unicode(L"日a•語"));

  // A surrogate pair is one character, which becomes one bullet.
  EXPECT_EQ(Converted(Str(L"😀x😀é"), kESEPDFDoc), PDFDoc("\x80x\x80\xE9"));
  const Str faces(L"😀a😀😀");
  // Indexes count units. The faces take 0-1, 3-4 and 5-6, so 0 to 5 covers the first two.
  EStrForceToHostR(faces, 0, 5, kZSEncodingPDFDoc);
  EXPECT_EQ(State(faces), Unicode(L"•a•😀"));

  // 1025 pairs are 2050 units and 4100 bytes of UTF-8. If a conversion in blocks split a pair at a
  // block's edge, that face would be lost.
  const std::wstring pairs(1025, L'\U0001F600');
  const Str kept(pairs);
  EStrForceToHostR(kept, 0, INT32_MAX, kZSEncodingUTF8);
  EXPECT_EQ(State(kept), Unicode(pairs));
}

TEST_F(EStrTest, ConvertedBlocksComeWithLengthAndStatus) {
  int32_t length = 0;
  auto status = ZSConversionStatus::Done;
  // This call substitutes "?", not the bullet. Its length of 3 is one more than the two
  // characters.
  EXPECT_EQ(Take(ESUCS2Host(Str(L"a日"), kZSEncodingPDFDoc, &length, &status)), "a?");
  EXPECT_EQ(length, 3);
  EXPECT_EQ(status, ZSConversionStatus::Substituted);

  const HostString units(ESHost2UCS(Str(kJapanInShiftJIS), kZSEncodingShiftJIS, &length, &status));
  // This length leaves out the zero unit at the end, which the + 2 adds for the comparison.
  EXPECT_EQ(std::string(units.get(), length + 2), Marked(L"日本") + "\0\0"s);
  EXPECT_EQ(status, ZSConversionStatus::Done);
}

TEST_F(EStrTest, AScriptChoosesBetweenUnicodeAndTheInterfaceEncoding) {
  host::SetUIEncoding(kZSEncodingWinANSI);
  const Str str(kJapanInShiftJIS + "a", kESEJapanese);
  for (const ZSScript unicode : {32, -1}) {
    EStrSetEncodingWithPDScript(str, unicode);
    EXPECT_EQ(State(str), Unicode(L"日本a"));
  }
  EStrSetEncodingWithPDScript(str, kZSScriptRoman);
  // In the interface encoding set above the bullet is 0x95, so 日 and 本 become one each.
  EXPECT_EQ(State(str), Encoded(kESEDefault,
                                "\x95\x95"
                                "a"));
}

TEST_F(EStrTest, FindsTheBestEncoding) {
  EXPECT_EQ(EStrGetBestESEEncoding(Str("\xE9")), kESEPDFDoc);
  EXPECT_EQ(EStrGetBestESEEncoding(Str(L"한")), kESEDefault);
  EXPECT_EQ(EStrGetBestESEEncoding(Str("a", kESEKorean)), kESEKorean);
  EXPECT_EQ(EStrGetBestEncodingWithPref(Str("a"), kESEJapanese), kESEJapanese);
  // The ligature is in PDFDoc but not in Shift-JIS, so the preference gives way.
  EXPECT_EQ(EStrGetBestEncodingWithPref(Str(L"ﬁ"), kESEJapanese), kESEPDFDoc);
  EXPECT_EQ(EStrGetBestEncodingWithPref(Str(L"日"), kESEBest), kESEJapanese);
  EXPECT_EQ(EStrGetBestEncoding(Str(L"é")), 0);
  EXPECT_EQ(EStrGetBestEncoding(Str(L"日")), kZSEncodingShiftJIS);
}

TEST_F(EStrTest, ImportsTheConvertersOnFirstNeed) {
  // Clearing the table makes the next conversion import it again, which also sets the version.
  gCoreToolHFT = nullptr;
  EXPECT_EQ(Converted(Str("a"), kESEUnicode), Unicode(L"a"));
  EXPECT_EQ(gCoreToolVersion, 0x50010U);
}

TEST_F(EStrTest, MakesDoWithoutTheHostsTables) {
  gCoreToolHFT = nullptr;
  host::Withhold("CoreTool");
  host::Withhold("ZolvScriptInterface");
  // Without the converters a record that cannot be changed stays as it was, with a label that
  // still matches its bytes. Going from units to PDFDoc needs no table of the host.
  EXPECT_EQ(Converted(Str("a"), kESEUnicode), PDFDoc("a"));
  EXPECT_EQ(Converted(Str(L"a日"), kESEPDFText), PDFDoc("a\x80"));
  EXPECT_EQ(Converted(Str(L"日"), kESEJapanese), Unicode(L"日"));
  EXPECT_EQ(EStrGetBestESEEncoding(Str(L"a")), kESEDefault);
  EXPECT_EQ(EStrGetBestEncodingWithPref(Str(L"a"), kESEJapanese), kESEDefault);
}

TEST_F(EStrTest, MapsEncodingsToTheHostsNumbers) {
  for (int number = kESEJapanese; number <= kESEBaltic; ++number) {
    const auto encoding = static_cast<ESEncoding>(number);
    EXPECT_EQ(FontTypeToESE(ESEToFontType(encoding)), encoding);
    // The platform numbers tell only Japanese apart, so the way back gives PDFDoc for the rest of
    // the loop.
    EXPECT_EQ(ConvertPtfmToEncoding(ConvertEncodingToPtfm(encoding)),
              encoding == kESEJapanese ? kESEJapanese : kESEPDFDoc);
  }
  // PDFDoc has no font type of its own and comes back as Roman. Numbers such as 16 and -1 give the
  // default.
  EXPECT_EQ(FontTypeToESE(ESEToFontType(kESEPDFDoc)), kESERoman);
  EXPECT_EQ(FontTypeToESE(ESEToFontType(kESEBest)), kESEUnicode);
  EXPECT_EQ(FontTypeToESE(6), kESEEastEuropean);
  EXPECT_EQ(FontTypeToESE(7), kESECyrillic);
  EXPECT_EQ(FontTypeToESE(16), kESEDefault);
  EXPECT_EQ(FontTypeToESE(-1), kESEDefault);
  EXPECT_EQ(ConvertPtfmToEncoding(kZSEncodingUTF8), kESEDefault);
}

TEST_F(EStrTest, CrossesToHostTextsAndBack) {
  const auto shown = [](ConstEStr str) {
    return host::TextAsUtf8(HostText(ZSTextFromEStr(str)).get());
  };
  EXPECT_EQ(shown(nullptr), "");
  EXPECT_EQ(shown(Str("é", kESEDefault)), "é");
  EXPECT_EQ(shown(Str("\x80")), "•");
  EXPECT_EQ(shown(Str(kJapanInShiftJIS, kESEJapanese)), "日本");

  const Str english("\xFE\xFF" + kEscapeUnit + "enUS" + kEscapeUnit + "\0A"s, kESEUnicode);
  const Str back(EStrNewFromZSText(HostText(ZSTextFromEStr(english)).get()));
  EXPECT_EQ(State(back), Unicode(L"A"));
  // Language and country travel through the host text and return to the fields.
  EXPECT_EQ(EStrGetLanguage(back), kEnglish);
  EXPECT_EQ(EStrGetCountry(back), kUnitedStates);
  EXPECT_EQ(State(Str(EStrNewFromZSText(nullptr))), PDFDoc(""));
}

TEST_F(EStrTest, ShortMemoryRaisesAndLeaksNothing) {
  const Str japanese(kJapanInShiftJIS, kESEJapanese),
      units(L"日本 12, and enough to need more room");
  const QobObj stream = document.AddStream(std::string(3000, 'a'));
  const HostText text(ZSTextFromEStr(units));
  // Each operation allocates on the way, and several use the record as its own source or as part
  // of a list. Whatever it had built before an allocation failed must be released.
  const std::function<void(EStr)> operations[] = {
      [&](EStr s) { EStrDelete(EStrNewFromEStr(units, japanese.Get(), s, kEnd)); },
      [&](EStr s) { EStrCatEStr(s, units.Get(), s, nullptr); },
      [&](EStr s) { EStrCat(s, s->bytes); },
      [&](EStr s) { EStrPrepend(s, "more than the record has room for"); },
      [&](EStr s) { EStrSetBytesFromQobObj(s, stream); },
      [&](EStr) { EStrQobDictPut(document.root, Core_AtomFromString("Key"), japanese); },
      [&](EStr) { ZSExtra_DestroyText(ZSTextFromEStr(japanese)); },
      [&](EStr) { EStrDelete(EStrNewFromZSText(text.get())); },
      [&](EStr s) { EStrSetEncoding(s, kESEJapanese); },
      [&](EStr s) { EStrCmp(s, japanese); },
      [&](EStr s) { EStrLexicalCmp(s, units, kESEJapanese); },
      [&](EStr s) { EStrReplace(s, s, japanese); },
      [&](EStr s) { EStrReplaceDigits(s, 0x660); },
      [&](EStr s) { EStrIffyCharsToCharEntities(s); },
      [&](EStr s) {
        // Splitting the text by itself yields empty fields, filled up to nine, so a failure can
        // come when only some of them exist.
        Array fields = EStrSplitNum(s, s, 9);
        for (int16_t index = 0; index < 9; ++index)
          EStrDelete(static_cast<EStr>(ArrayGetItem(fields, index)));
        ArrayDelete(fields);
      },
  };
  for (const auto& operation : operations) {
    SCOPED_TRACE(&operation - operations);
    const Str str("");
    const int failures = FailEachAllocation([&] {
      const ZSErrorCode error = Guarded([&] {
        // Set anew in each round, because the operation may have changed it. The 21 bytes fit the
        // smallest buffer.
        EStrSetBytes(str, "<1> and a little more", kESEPDFDoc);
        operation(str);
      });
      // A failure still pending was not reached, so that round must succeed. Otherwise the low 16
      // bits of the error must report lack of memory.
      EXPECT_EQ(error & 0xFFFF, host::AllocationFailureIsPending() ? kErrNone : kErrBareNoMemory);
      // Even after a failure the record has to remain readable and not empty.
      EXPECT_NE(Bytes(str), "");
    });
    // Zero failures would mean that the operation never allocated and the rounds had tested
    // nothing.
    EXPECT_GT(failures, 0);
  }
}

}  // namespace
