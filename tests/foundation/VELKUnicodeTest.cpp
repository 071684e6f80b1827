/*
 * Runs the library's Unicode converters, encoders and counters over text in memory and compares
 * the results with iconv's or with literal bytes. Conversion feeds a converter in small pieces and
 * then calls its flush, handing the same state variables to both, and Pair builds one from
 * functions whose types match. The conversions near the top are globals shared by the tests; a
 * call resets the variables first, so Count() speaks of the latest call only. Counters go through
 * the free function Count instead, which hands back the count and the remaining state as a tuple.
 */
#include "foundation/velkunicode.h"

#include <gtest/gtest.h>

#include <tuple>

#include "foundation/velkunicodeencoders.h"
#include "support/Iconv.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Units = std::vector<unsigned short>;
using CodePoints = std::vector<wchar_t>;

Bytes Of(std::string_view text) { return {text.begin(), text.end()}; }

// A converter with its flush. It offers the source three elements at a time, and checks that one
// unit less than `room` stops the converter while `room` itself is enough.
template <typename Source, typename Unit, typename... Variables>
struct Conversion {
  // Both calls in a pass start from the same position, so the first, refused for lack of room,
  // must leave the state variables as usable as it found them.
  std::vector<Unit> operator()(const std::vector<Source>& text) {
    // Clears the count and any half-read character that an earlier call left, also one that ended
    // in an exception.
    variables = {};
    std::vector<Unit> result;
    std::vector<Unit> buffer(room);
    const Source* const end = text.data() + text.size();
    for (const Source* from = text.data(); from < end;) {
      const Source* const before = from;
      Unit* to = buffer.data();
      Call(convert, from, end, to, to + room - 1);
      if (from != before) throw std::logic_error("went on without room");
      // With at most three elements on offer, a four-byte UTF-8 character is split between two
      // calls, so its first bytes have to survive in the variables.
      Call(convert, from, from + std::min<ptrdiff_t>(3, end - from), to, to + room);
      if (from == before) throw std::logic_error("stopped though there was room");
      result.insert(result.end(), buffer.data(), to);
    }
    Unit* to = buffer.data();
    Call(flush, to, to + room);
    // The flush may drop or reject an unfinished character but must not write anything for it.
    EXPECT_EQ(to, buffer.data());
    return result;
  }

  // Adds the state variables as lvalues after the given arguments, so the function updates them in
  // place for the next call.
  void Call(auto function, auto&&... arguments) {
    std::apply([&](auto&... rest) { function(arguments..., rest...); }, variables);
  }

  // Compiles only for converters whose first variable is a count, which is enough because a
  // template's member is instantiated only when it is called.
  uint32_t Count() const { return std::get<0>(variables); }

  VELKUnicodeConverter<Source, Unit, Variables...>* convert;
  VELKUnicodeFlush<Unit, Variables...>* flush;
  size_t room;
  std::tuple<Variables...> variables{};
};

// The types are deduced from `convert` alone. `flush` is converted to the matching pointer type on
// return, so a flush with other variables does not compile.
template <typename Source, typename Unit, typename... Variables>
Conversion<Source, Unit, Variables...> Pair(
    VELKUnicodeConverter<Source, Unit, Variables...>* convert, auto flush, size_t room) {
  return {convert, flush, room};
}

// The suffix goes after _Flush: PercentToNoEncoding with _ThrowsOnBadInput gives
// VELKUnicodeConvertPercentToNoEncoding_Flush_ThrowsOnBadInput. An empty suffix picks the plain
// functions.
#define CONVERSION(name, suffix, room) \
  Pair(VELKUnicodeConvert##name##suffix, VELKUnicodeConvert##name##_Flush##suffix, room)

// Room is what the converter insists on before it goes on, not what the next character needs: 'a'
// takes one UTF-16 unit, yet with one unit free the converter stops.
auto utf8ToUtf16 = CONVERSION(UTF8ToUTF16, , 2);
auto utf16ToUtf8 = CONVERSION(UTF16ToUTF8, , 6);
auto utf8ToUcs4 = CONVERSION(UTF8ToUCS4, , 1);
auto utf16ToUcs4 = CONVERSION(UTF16ToUCS4, , 1);
auto ucs4ToUtf8 = CONVERSION(UCS4ToUTF8, , 6);
auto ucs4ToUtf16 = CONVERSION(UCS4ToUTF16, , 2);
auto ucs2ToUtf8 = CONVERSION(UCS2ToUTF8, , 6);
auto ucs2ToUtf16 = CONVERSION(UCS2ToUTF16, , 2);
auto bigEndianToUtf8 = CONVERSION(BigEndianUCS2ToUTF8, , 6);
// One unit holds any UCS-2 character, but this converter and the next still ask for two.
auto utf8ToUcs2 = CONVERSION(UTF8ToUCS2, , 2);
auto utf16ToUcs2 = CONVERSION(UTF16ToUCS2, , 2);
auto winAnsiToUtf8 = CONVERSION(WinANSIToUTF8, , 6);
auto utf8ToWinAnsi = CONVERSION(UTF8ToWinANSI, , 1);
auto utf8ToLatin1 = CONVERSION(UTF8ToNoEncoding, , 1);
auto escape = CONVERSION(NoEncodingToPercent, , 3);
auto unescape = CONVERSION(PercentToNoEncoding, _ThrowsOnBadInput, 1);

// The characters up to `last`: all of the first plane, and both ends of every 4096 after it.
std::wstring CharactersUpTo(wchar_t last) {
  std::wstring text;
  for (wchar_t character = 0; character <= last; ++character) {
    // Surrogates are not characters, and iconv has no UTF-8 or UTF-16 form for them.
    if (character >= 0xD800 && character <= 0xDFFF) continue;
    // For example 0x10FFF + 1 leaves 0 and 0x11000 + 1 leaves 1, so both are kept, while 0x11001 +
    // 1 leaves 2 and is skipped.
    if (character <= 0xFFFF || (character + 1) % 4096 < 2) text += character;
  }
  return text;
}

TEST(VELKUnicodeTest, AgreesWithIconvOnEveryPlane) {
  const std::wstring text = CharactersUpTo(0x10FFFF);
  const CodePoints ucs4(text.begin(), text.end());
  const Bytes utf8 = InUTF8(text);
  const Units utf16 = InUTF16(text);
  EXPECT_EQ(utf8ToUtf16(utf8), utf16);
  EXPECT_EQ(utf8ToUtf16.Count(), text.size());
  EXPECT_EQ(utf16ToUtf8(utf16), utf8);
  EXPECT_EQ(utf16ToUtf8.Count(), text.size());
  EXPECT_EQ(utf8ToUcs4(utf8), ucs4);
  EXPECT_EQ(utf16ToUcs4(utf16), ucs4);
  EXPECT_EQ(ucs4ToUtf8(ucs4), utf8);
  EXPECT_EQ(ucs4ToUtf16(ucs4), utf16);
  EXPECT_EQ(CONVERSION(UCS4ToUTF8, _IgnoresBadInput, 6)(ucs4), utf8);
  EXPECT_EQ(CONVERSION(UCS4ToUTF16, _IgnoresBadInput, 2)(ucs4), utf16);

  const std::wstring firstPlane = CharactersUpTo(0xFFFF);
  const Units ucs2 = InUTF16(firstPlane);
  EXPECT_EQ(utf8ToUcs2(utf8), ucs2);
  // The count covers characters read, including those above 0xFFFF that are left out of the
  // output.
  EXPECT_EQ(utf8ToUcs2.Count(), text.size());
  EXPECT_EQ(utf16ToUcs2(utf16), ucs2);
  EXPECT_EQ(utf16ToUcs2.Count(), text.size());
  EXPECT_EQ(ucs2ToUtf8(ucs2), InUTF8(firstPlane));
  EXPECT_EQ(ucs2ToUtf16(ucs2), ucs2);
  EXPECT_EQ(CONVERSION(UCS2ToUTF16, _IgnoresBadInput, 2)(ucs2), ucs2);
  EXPECT_EQ(bigEndianToUtf8(Iconv<unsigned char>(firstPlane, "UTF-16BE")), InUTF8(firstPlane));
}

TEST(VELKUnicodeTest, AgreesWithIconvOnTheSingleByteSets) {
  const std::wstring latin1 = CharactersUpTo(0xFF);
  const Bytes everyByte(latin1.begin(), latin1.end());
  EXPECT_EQ(CONVERSION(NoEncodingToUTF8, , 6)(everyByte), InUTF8(latin1));
  EXPECT_EQ(CONVERSION(NoEncodingToUTF16, , 2)(everyByte), InUTF16(latin1));
  EXPECT_EQ(utf8ToLatin1(InUTF8(latin1)), everyByte);
  // U+0080 to U+009F pass through as the bytes of the same value, so U+0080 and € both end as byte
  // 80.
  EXPECT_EQ(utf8ToWinAnsi(InUTF8(latin1)), everyByte);

  const std::wstring text = L"a€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ\u00A0ÿ";
  const Bytes winAnsi = Iconv<unsigned char>(text, "CP1252");
  EXPECT_EQ(winAnsiToUtf8(winAnsi), InUTF8(text));
  EXPECT_EQ(CONVERSION(WinANSIToUTF16, , 2)(winAnsi), InUTF16(text));
  // The three added characters have no Windows-1252 byte and are dropped. The low 16 bits of
  // U+120AC are those of €, so cutting the value short would show up as an extra byte 80.
  EXPECT_EQ(utf8ToWinAnsi(InUTF8(L"Ā" + text + L"中\U000120AC")), winAnsi);
  // Windows-1252 assigns no character to these five bytes; they become the code points of the same
  // value.
  EXPECT_EQ(winAnsiToUtf8(Of("\x81\x8D\x8F\x90\x9D")), InUTF8(L"\x81\x8D\x8F\x90\x9D"));
  // Only the low byte is kept: U+0141 becomes 41, which is 'A'.
  EXPECT_EQ(utf8ToLatin1(InUTF8(L"Ł")), Of("A"));
}

TEST(VELKUnicodeTest, DecodersAreLenient) {
  // The lead byte alone sets the length, and the low six bits of what follows are taken unchecked:
  // C3 and '(' give 3 * 64 + 0x28 = 0xE8. A leading BF counts as a two-byte lead, so BF 81 gives
  // 0x7C1. The unfinished E2 82 vanishes in the flush.
  EXPECT_EQ(utf8ToUcs4(Of("\xC3(\xC0\x80\xBF\x81\xED\xA0\x80\xE2\x82")),
            (CodePoints{0xE8, 0, 0x7C1, 0xD800}));
  // FE leads seven bytes and FF eight. '@' adds zero bits and 'B' adds 2, so the FF sequence gives
  // 2 and 'z' stands alone again.
  EXPECT_EQ(utf8ToUcs4(Of("\xFD\xBF\xBF\xBF\xBF\xBF\xFE\x80\x80\x80\x80\x80\x81\xFF@@@@@@Bz")),
            (CodePoints{0x7FFFFFFF, 1, 2, 'z'}));
  // A high surrogate without its partner is dropped, at the end too, while a lone low one is
  // written as three bytes and counted.
  EXPECT_EQ(utf16ToUtf8({0xD83D, 'A', 0xDC00, 0xD83D}), Of("A\xED\xB0\x80"));
  EXPECT_EQ(utf16ToUtf8.Count(), 2U);
  // UCS-2 units are not paired, so each surrogate gets three bytes of its own. The odd last byte
  // is dropped.
  EXPECT_EQ(bigEndianToUtf8(Of("\xD8\x3D\xDE\x01\x41")), Of("\xED\xA0\xBD\xED\xB8\x81"));
}

TEST(VELKUnicodeTest, EncodersDropWhatTheyCannotWrite) {
  EXPECT_EQ(ucs4ToUtf8({-1, 0x1FFFFF, 0x200000}), Of("\xF7\xBF\xBF\xBF\xF8\x88\x80\x80\x80"));
  // The low 16 bits of -0x2800 are D800, so the range has to be checked on the full value. D800
  // and DC00 are not joined into a pair either.
  EXPECT_EQ(ucs4ToUtf16({0xD800, 0xDC00, 0x110000, -1, -0x2800}), Units{0xDC00});
  EXPECT_EQ(ucs2ToUtf16({0xD83D, 0xDE00}), Units{0xDE00});
  // 83 gives the bits 11 and the five BF bytes thirty more ones, which makes 0xFFFFFFFF, or -1 as
  // a signed wchar_t.
  const Bytes negative = Of("\xFE\x83\xBF\xBF\xBF\xBF\xBF");
  EXPECT_EQ(utf8ToUcs2(negative), Units{});
  EXPECT_EQ(utf8ToWinAnsi(negative), Bytes{});
}

TEST(VELKUnicodeTest, EscapesAndUnescapes) {
  EXPECT_EQ(escape(Of("\x1F \"#%<>[\\]^`{|}~\x7F\xE9")),
            Of("%1F%20%22%23%25%3C%3E%5B%5C%5D%5E%60%7B%7C%7D%7E%7F%E9"));
  const Bytes plain = Of("azAZ09@!$&'()*+,-./:;=?_");
  EXPECT_EQ(escape(plain), plain);
  // '+' is not turned into a space, hex digits may be lower case, and %25 is decoded once, so
  // %2541 gives %41.
  EXPECT_EQ(unescape(Of("%41+%6a%e9%2541")), Of("A+j\xE9%41"));
  // More input could still complete %2, so it is the flush that rejects it.
  EXPECT_THROW(unescape(Of("a%2")), VELKUnicodeEncoderException);

  const Bytes broken = Of("a%2x");
  const unsigned char* from = broken.data();
  unsigned char buffer[4];
  unsigned char* to = buffer;
  VELKUnicodePercentState state;
  // Called directly because operator() keeps its position to itself. After the exception `from`
  // stays at the offending 'x' and the state holds no half-read escape, so the flush below has
  // nothing to reject.
  EXPECT_THROW(unescape.convert(from, from + broken.size(), to, std::end(buffer), state),
               VELKUnicodeEncoderException);
  EXPECT_EQ(*from, 'x');
  EXPECT_NO_THROW(unescape.flush(to, to, state));
}

// Counts `text` in a single call. The tuple starts zeroed with the count first, then whatever
// state the counter keeps.
template <typename Source, typename... Variables>
auto Count(VELKUnicodeCounter<Source, Variables...>* counter, auto flush,
           const std::vector<Source>& text) {
  std::tuple<uint32_t, Variables...> variables{};
  const Source* from = text.data();
  std::apply([&](auto&... all) { counter(from, from + text.size(), all...); }, variables);
  std::apply(flush, variables);
  return variables;
}

TEST(VELKUnicodeTest, CountsCodePoints) {
  const auto lenient = [](std::string_view text) {
    return std::get<0>(
        Count(VELKUnicodeCountUTF8Characters, VELKUnicodeCountUTF8Characters_Flush, Of(text)));
  };
  const auto strict = [](std::string_view text) {
    return std::get<0>(Count(VELKUnicodeCountUTF8Characters_ThrowsOnBadInput,
                             VELKUnicodeCountUTF8Characters_Flush_ThrowsOnBadInput, Of(text)));
  };
  EXPECT_EQ(lenient("\xC3("), 1U);
  // Strict counting checks which bytes may lead and follow, not the values: the overlong C0 80 and
  // the six-byte FD sequence count as one character each.
  EXPECT_EQ(strict("Aé\xC0\x80\xFD\x80\x80\x80\x80\x80"), 4U);
  // These are a lead without its continuation, a continuation in front, FE as lead, and an end in
  // mid-character that only the flush can notice.
  for (const char* bad : {"\xC3(", "\x80\x80", "\xFE\x80\x80\x80\x80\x80\x80", "\xE2\x82"}) {
    EXPECT_THROW(strict(bad), VELKUnicodeEncoderException) << bad;
  }
  EXPECT_EQ(std::get<0>(Count(VELKUnicodeCountUTF16Characters,
                              VELKUnicodeCountUTF16Characters_Flush, InUTF16(L"a😀b"))),
            3U);
  const auto [count, maximum, state] =
      Count(VELKUnicodeMaximumCountUTF8Characters, VELKUnicodeMaximumCountUTF8Characters_Flush,
            Of("A€é"));
  EXPECT_EQ(count, 3U);
  EXPECT_EQ(maximum, L'€');
}

TEST(VELKUnicodeTest, ALoneHighSurrogateTakesNoOtherUnitWithIt) {
  // The high surrogate is dropped and the unit after it is read afresh. In D800 D800 DC00 the
  // second D800 therefore still pairs with DC00 and gives U+10000.
  const std::pair<Units, std::wstring> cases[] = {{{0xD83D, 'A'}, L"A"},
                                                  {{0xD800, 0xD800, 0xDC00}, L"\U00010000"},
                                                  {{'.', 0xD800, '.', '.', '/'}, L".../"},
                                                  {{0xDBFF, 'a', 0xD83D, 0xD83D, 0xDE00}, L"a😀"}};
  for (const auto& [units, text] : cases) {
    // UCS-2 output lacks the characters above 0xFFFF, but the count checked below still includes
    // them.
    std::wstring firstPlane = text;
    std::erase_if(firstPlane, [](wchar_t character) { return character > 0xFFFF; });
    EXPECT_EQ(utf16ToUtf8(units), InUTF8(text));
    EXPECT_EQ(utf16ToUtf8.Count(), text.size());
    EXPECT_EQ(utf16ToUcs4(units), CodePoints(text.begin(), text.end()));
    EXPECT_EQ(utf16ToUcs2(units), InUTF16(firstPlane));
    EXPECT_EQ(utf16ToUcs2.Count(), text.size());
    EXPECT_EQ(std::get<0>(Count(VELKUnicodeCountUTF16Characters,
                                VELKUnicodeCountUTF16Characters_Flush, units)),
              text.size());
  }
}

TEST(VELKUnicodeTest, CallersChainStepsOfTheirOwn) {
  using Chain =
      VELKUnicodeUCS4ToUTF16Encoder<VELKUnicodeHostEndianUTF16OrUCS2ToBigEndianUTF16OrUCS2<
          VELKUnicodeCounterEncoder<VELKUnicodeIteratorOutputEncoder<unsigned char>>>>;
  const std::wstring text = L"é😀z";
  const wchar_t* from = text.data();
  // The whole text needs eight bytes. After é and 😀 six are written and three are left, less than
  // the two units the UTF-16 encoder asks for, so z is not written.
  Bytes bytes(9);
  unsigned char* to = bytes.data();
  uint32_t written = 0;
  // The counter sits behind the step that splits units into bytes, so `written` counts bytes: 2 +
  // 4 = 6.
  VELKUnicodeConvert<Chain>(from, from + text.size(), to, to + bytes.size(), written);
  bytes.resize(written);
  EXPECT_EQ(bytes, Iconv<unsigned char>(L"é😀", "UTF-16BE"));
}

}  // namespace
