/*
 * Checks conversions between URLs, UTF-8, 16-bit units and the host's encodings, from converters
 * that fill a caller's buffer to functions that return new copies or work on host texts. The
 * buffer converters run through Convert, which measures first and then converts into exactly that
 * room, so the two passes have to agree. ToBytes and ToUnits sit on top of it and turn a refusal
 * into the text "(invalid)". Tests on the fixture change host state, such as the document
 * encoding, raised errors or failing allocations, and do so before the call they examine.
 */
#include "common/miinternationalurl.h"

#include <cctype>
#include <optional>
#include <vector>

#include "host/Encodings.h"
#include "host/Texts.h"
#include "support/Faults.h"
#include "support/Iconv.h"
#include "support/PluginTest.h"
#include "zolvane/coretool.h"
#include "zolvane/pdmodel.h"

namespace {

using namespace std::string_literals;
using InternationalUrlTest = PluginTest;
using Units = std::vector<ZSUTF16>;

Units UnitsOf(std::u16string_view text) { return {text.begin(), text.end()}; }

std::string Utf8Of(std::wstring_view text) {
  const std::vector<char> bytes = Iconv<char>(text, "UTF-8");
  return {bytes.begin(), bytes.end()};
}

// Measures, then converts into exactly that much room. Nothing when the input is refused. The
// source is a block of its own, so that the sanitizer sees a step past its end.
template <typename Result, typename Source, typename Converter, typename... Flags>
std::optional<Result> Convert(Converter convert, const Source& text, Flags... flags) {
  const std::vector source(text.begin(), text.end());
  const auto count = static_cast<uint32_t>(source.size());
  // Starts at a wrong value, so the measuring pass has to store the real size.
  uint32_t length = 99;
  ConvertURLErrorCode code = convert(source.data(), count, nullptr, &length, flags...);
  if (code == kConvertURLInvalidInput) return std::nullopt;
  // With no output buffer, a need of one byte or more is reported as too small; only an empty
  // result already succeeds.
  EXPECT_EQ(code, length == 0 ? kConvertURLSuccess : kConvertURLTooSmall);

  Result result(length, 0);
  code = convert(source.data(), count, result.data(), &length, flags...);
  // Some refusals come only now, for example when the target encoding lacks a character that was
  // merely counted before.
  if (code == kConvertURLInvalidInput) return std::nullopt;
  EXPECT_EQ(code, kConvertURLSuccess);
  EXPECT_EQ(length, result.size());
  return result;
}

template <typename Converter, typename... Flags>
std::string ToBytes(Converter convert, std::string_view source, Flags... flags) {
  return Convert<std::string>(convert, source, flags...).value_or("(invalid)");
}

template <typename Converter, typename... Flags>
Units ToUnits(Converter convert, std::string_view source, Flags... flags) {
  return Convert<Units>(convert, source, flags...).value_or(UnitsOf(u"(invalid)"));
}

// Copies the text and frees it with delete[], which suits the NewCopy functions, while Take serves
// the other copies. The argument must not be null.
std::string TakeArray(char* string) { return std::unique_ptr<char[]>(string).get(); }

TEST(InternationalUrl, RecognisesUtf8BeyondAscii) {
  // Only the shape of the sequences counts: an encoded surrogate, an overlong zero and a six-byte
  // form all pass.
  for (const char* text : {"a\xC3\xA9", "\xED\xA0\x80", "\xC0\x80", "\xFC\x80\x80\x80\x80\x80"}) {
    EXPECT_TRUE(StringIsValidUTF8(text)) << text;
  }
  // Plain ASCII and the empty string give false as well, since at least one multi-byte sequence is
  // required.
  for (const char* text : {"", "abc", "\xC3", "\xC3z", "\xA9", "\xFE\x80\x80\x80\x80\x80\x80"}) {
    EXPECT_FALSE(StringIsValidUTF8(text)) << text;
  }
  EXPECT_TRUE(StringIsExtendedUTF8("\u00FF\u0100"));
  EXPECT_FALSE(StringIsExtendedUTF8("a\u00FF"));
  // The lead byte C3 stands right before the terminator, and the E4 behind it must not be looked
  // at.
  EXPECT_FALSE(StringIsExtendedUTF8("\xC3\0\xE4"));
}

TEST(InternationalUrl, ConvertsBetweenUtf8AndUnits) {
  // These lie on the limits between lengths: 7F is the last of one byte, 80 and 07FF bound two,
  // and 0800 is the first of three.
  const std::string utf8 = "\x7F\u0080\u07FF\u0800\uFFFD";
  const Units units = UnitsOf(u"\x7F\u0080\u07FF\u0800\uFFFD");
  EXPECT_EQ(ToUnits(ConvertUTF8ToUCS<uint16_t>, utf8), units);
  EXPECT_EQ(Convert<std::string>(ConvertUCSToUTF8<uint16_t>, units), utf8);
  EXPECT_EQ(ToUnits(ConvertUTF8ToUCS<uint16_t>, "a\xE4\xB8"), UnitsOf(u"(invalid)"));
}

TEST(InternationalUrl, ASurrogatePairIsOneSequenceOfFourBytes) {
  for (const wchar_t* text : {L"\U00010000", L"a😀b", L"\U0010FFFF\U00014E00"}) {
    const Units units = InUTF16(text);
    EXPECT_EQ(ToUnits(ConvertUTF8ToUCS<uint16_t>, Utf8Of(text)), units);
    EXPECT_EQ(Convert<std::string>(ConvertUCSToUTF8<uint16_t>, units), Utf8Of(text));
  }
  // Only a high surrogate that a low one follows starts a pair.
  EXPECT_EQ(Convert<std::string>(ConvertUCSToUTF8<uint16_t>, Units{0xD83D, 0xD83D, 0xDE00, 0xDE00}),
            std::string("\xED\xA0\xBD\xF0\x9F\x98\x80\xED\xB8\x80"));
}

TEST(InternationalUrl, EachSetLeavesItsOwnPunctuation) {
  // Encodes each of the 256 byte values by itself, checks that decoding restores it, and collects
  // the unchanged ones that are neither letters nor digits.
  const auto leftPlain = [](auto encode, auto... flags) {
    std::string plain;
    for (int byte = 0; byte <= UINT8_MAX; ++byte) {
      const std::string text(1, static_cast<char>(byte));
      const std::string encoded = ToBytes(encode, text, flags...);
      EXPECT_EQ(ToBytes(PercentDecodeURL, encoded, false, true), text);
      if (std::isalnum(byte) != 0) {
        EXPECT_EQ(encoded, text);
      } else if (encoded == text) {
        plain += text;
      }
    }
    return plain;
  };
  EXPECT_EQ(leftPlain(PercentEncodeRFC1738), "!'()*+,-._");
  EXPECT_EQ(leftPlain(PercentEncodeURL, false), "!$&'()*+,-./:;=?@_|");
  EXPECT_EQ(leftPlain(PercentEncodeUCSURL, false), "!#$&'()*+,-./:;=?@_|");
}

TEST(InternationalUrl, EncodingKeepsSoundEscapes) {
  // "%4a" is a whole escape and stays, while the percent signs of "%zz" and of the cut "%4" become
  // "%25".
  EXPECT_EQ(ToBytes(PercentEncodeURL, "a b%4a%zz\xE9%4", false), "a%20b%4a%25zz%E9%254");
  // With the flag set, '<' and the byte E9 stay as they are.
  EXPECT_EQ(ToBytes(PercentEncodeUCSURL, "a b#%41%<\xE9", true), "a%20b%23%41%25<\xE9");
  EXPECT_EQ(ToBytes(PercentEncodeURL, "", false), "");

  char out[] = "****";
  // Room for two of the three bytes of "%20": those two are written, the rest is untouched, and
  // the length reports the 3 that are needed.
  uint32_t length = 2;
  EXPECT_EQ(PercentEncodeURL(" ", 1, out, &length, false), kConvertURLTooSmall);
  EXPECT_EQ(std::pair(std::string(out), length), std::pair("%2**"s, 3U));
}

TEST(InternationalUrl, DecodesLenientlyOrStrictly) {
  // Decoding makes a single pass: "%25" becomes a percent sign, and the "41" behind it stays text.
  EXPECT_EQ(ToBytes(PercentDecodeURL, "%41%e9%2541%00", false, true), "A\xE9%41\0"s);
  // The first flag limits decoding to bytes from 80 up, so "%7F" stays.
  EXPECT_EQ(ToBytes(PercentDecodeURL, "%7F%80", true, true), "%7F\x80");
  // With the second flag off, a broken escape is copied and not refused.
  EXPECT_EQ(ToBytes(PercentDecodeURL, "%%41%4z%4", false, false), "%A%4z%4");

  uint32_t length = 0;
  // The count of 6 cuts the second escape to "%4". The length of 2 covers what was decoded before
  // that, 'a' and 'A'.
  EXPECT_EQ(PercentDecodeURL("a%41%41", 6, nullptr, &length, false, true), kConvertURLInvalidInput);
  EXPECT_EQ(length, 2U);
}

TEST_F(InternationalUrlTest, DecodesAUrlOnlyWhenThatGivesUtf8) {
  EXPECT_EQ(ToUnits(ConvertURLToUCS2, "%C3%A9%20", false), UnitsOf(u"\u00E9 "));
  EXPECT_EQ(ToUnits(ConvertURLToUCS2, "%C3%A9%20", true), UnitsOf(u"\u00E9%20"));
  // Decoding would give plain ASCII, which is no sign of UTF-8, so the escape stays.
  EXPECT_EQ(ToUnits(ConvertURLToUCS2, "a%20b", false), UnitsOf(u"a%20b"));
  EXPECT_EQ(ToUnits(ConvertURLToUCS2, "\xE9%", false), UnitsOf(u"\u00E9%"));
  // The decoded bytes are C3 A9 00 FF, and FF spoils them. A check that ended at the zero would
  // wrongly accept the text.
  EXPECT_EQ(ToUnits(ConvertURLToUCS2, "%C3%A9%00%FF", false), UnitsOf(u"%C3%A9%00%FF"));
  // The Try form refuses where the other one falls back to the undecoded text.
  EXPECT_EQ(ToUnits(TryConvertURLToUCS2, "a%20b", false), UnitsOf(u"(invalid)"));
  EXPECT_EQ(ToUnits(TryConvertURLToUCS2, "", false), Units());
  EXPECT_EQ(Convert<std::string>(ConvertUCS2ToURL, UnitsOf(u"\u4E00 #")), "%E4%B8%80%20#");
}

TEST_F(InternationalUrlTest, ACharacterBeyondUFFFFCrossesWhole) {
  const std::string escaped = "/%F0%9F%98%80";
  EXPECT_EQ(ToUnits(ConvertURLToUCS2, escaped, false), InUTF16(L"/😀"));
  EXPECT_EQ(Convert<std::string>(ConvertUCS2ToURL, InUTF16(L"/😀")), escaped);

  host::SetDocEncoding(kZSEncodingUTF8);
  EXPECT_EQ(ToBytes(ConvertURLToOSHost, escaped, false), Utf8Of(L"/😀"));
  EXPECT_EQ(ToBytes(ConvertOSHostToURL, Utf8Of(L"/😀")), escaped);
}

TEST_F(InternationalUrlTest, ConvertsFromAndToTheHostsEncoding) {
  host::SetDocEncoding(kZSEncodingShiftJIS);
  EXPECT_EQ(ToBytes(ConvertURLToOSHost, "/%E4%B8%80", false), "/\x88\xEA");
  // 88 EA is not UTF-8, so nothing is decoded, although the bytes would be valid in the host's
  // encoding.
  EXPECT_EQ(ToBytes(ConvertURLToOSHost, "/%88%EA", false), "/%88%EA");
  EXPECT_EQ(ToBytes(ConvertOSHostToURL, "/\x88\xEA"), "/%E4%B8%80");
  // 88 opens a two-byte character whose second byte is absent.
  EXPECT_EQ(ToBytes(ConvertOSHostToURL, "/\x88"), "(invalid)");
  EXPECT_EQ(ToBytes(ConvertOSHostToURL, ""), "");
  EXPECT_EQ(ToBytes(ConvertURLToSpecifiedZSEncoding, "%E2%82%AC", false, kZSEncodingWinANSI),
            "\x80");
  EXPECT_EQ(ToBytes(ConvertURLToSpecifiedZSEncoding, "%E4%B8%80", false, kZSEncodingWinANSI),
            "(invalid)");
}

TEST_F(InternationalUrlTest, AHostErrorIsInvalidInput) {
  const auto expectRefusals = [] {
    EXPECT_EQ(ToBytes(ConvertURLToOSHost, "%C3%A9", false), "(invalid)");
    EXPECT_EQ(ToBytes(ConvertOSHostToURL, "a"), "(invalid)");
  };
  {
    // This fault ends with its block, so the refusals after it are due to the two conversion calls
    // alone.
    const Raising fault(PDModel_GetDocEncoding, kErrGeneral);
    expectRefusals();
  }
  const Raising from(CoreTool_UTF16ToEncoding, kErrGeneral);
  const Raising to(CoreTool_EncodingToUTF16, kErrGeneral);
  expectRefusals();
}

TEST_F(InternationalUrlTest, CopiesAreTerminatedAndComeFromTheirOwnHeap) {
  uint32_t length = 0;
  // The count of 2 leaves out the 'x', and the length of 4 does not include the terminator.
  EXPECT_EQ(Take(PercentEncodeURLCopy("< x", 2, &length, true)), "<%20");
  EXPECT_EQ(length, 4U);
  EXPECT_EQ(Take(PercentDecodeURLCopy("%41%E9%", 7, nullptr, true, false)), "%41\xE9%");
  // A refusal gives null and sets the length to 0.
  EXPECT_EQ(Take(PercentDecodeURLCopy("a%", 2, &length, false, true)), "(null)");
  EXPECT_EQ(length, 0U);
  EXPECT_EQ(Take(PercentDecodeURLCopy("", 0, nullptr, false, true)), "");

  EXPECT_EQ(TakeArray(PercentEncodeURLNewCopy("< ", 2, nullptr, true)), "<%20");
  EXPECT_EQ(TakeArray(PercentDecodeURLNewCopy("%41%E9%", 7, nullptr, true, false)), "%41\xE9%");
  EXPECT_EQ(TakeArray(ConvertURLToOSHostNewCopy("%C3%A9%41", 9, nullptr, true)), "\xE9%41");
  EXPECT_EQ(TakeArray(ConvertOSHostToURLNewCopy("\xE9", 1, nullptr)), "%C3%A9");
  // Only the second pass finds that the encoding lacks the character.
  EXPECT_EQ(ConvertURLToOSHostNewCopy("%E4%B8%80", 9, nullptr, false), nullptr);
}

TEST_F(InternationalUrlTest, CopiesFailCleanlyWithoutMemory) {
  const auto sweep = [](const auto& copy, const char* expected) {
    return FailEachAllocation([&] {
      const std::string result = Take(copy());
      // If the armed failure is still pending, no allocation met it and the full result is due;
      // otherwise the copy must be null.
      EXPECT_EQ(result, host::AllocationFailureIsPending() ? expected : "(null)");
    });
  };
  // A count above 0 proves that an allocation really failed; without that the sweep would show
  // nothing.
  EXPECT_GT(sweep([] { return ConvertURLToOSHostCopy("%C3%A9", 6, nullptr, false); }, "\xE9"), 0);
  EXPECT_GT(sweep([] { return ConvertOSHostToURLCopy("\xE9", 1, nullptr); }, "%C3%A9"), 0);
}

TEST_F(InternationalUrlTest, TextsTakeAndGiveUrls) {
  // The URL read back can differ from the one set: "%C3%A9%20" returns as the bytes E9 and 20,
  // whereas the text with U+4E00 comes back escaped.
  const struct {
    const char *url, *text, *urlAgain;
  } cases[] = {{"%E4%B8%80%20#", "\u4E00 #", "%E4%B8%80%20#"},
               {"%C3%A9%20", "\u00E9 ", "\xE9 "},
               {"\xE9\xE9", "\u00E9\u00E9", "\xE9\xE9"},
               {"a%20b", "a%20b", "a%20b"},
               {"", "", ""}};
  // One text serves all the cases, so each call has to replace what the last one left, down to the
  // empty string.
  const HostText text(ZSExtra_NewText());
  for (const auto& c : cases) {
    ZSTextSetURL(text.get(), c.url, false);
    EXPECT_EQ(host::TextAsUtf8(text.get()), c.text);
    EXPECT_EQ(Take(ZSTextGetURLCopy(text.get())), c.urlAgain);
  }
}

TEST_F(InternationalUrlTest, TextFunctionsRaiseAndLeaveNothingBehind) {
  // The two handles live outside the guarded call, so what was made before an error is still
  // released.
  EXPECT_GT(FailEachAllocation([] {
              HostText text;
              HostString url;
              const ZSErrorCode error = Guarded([&] {
                text.reset(ZSTextFromURL("%E4%B8%80", false));
                url.reset(ZSTextGetURLCopy(text.get()));
              });
              EXPECT_EQ(error, host::AllocationFailureIsPending() ? kErrNone : kErrNoMemory);
            }),
            0);

  // The host's own error code has to reach the caller unchanged.
  const Raising fault(ZSExtra_SetTextSizedUnicode, kErrBadArgument);
  EXPECT_EQ(Guarded([] { ZSTextFromURL("a", false); }), kErrBadArgument);
}

}  // namespace
