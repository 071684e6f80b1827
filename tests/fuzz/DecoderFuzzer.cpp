// The input is escaped bytes, UTF-8 or UTF-16, whether well formed or not.
#include <glib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

#include "common/HostOwners.h"
#include "common/miinternationalurl.h"
#include "foundation/velkunicode.h"
#include "fuzz/Fuzz.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Units = std::vector<unsigned short>;

// Runs a converter of URLs with no room, with half the room and with exactly the room it asks for.
template <typename Unit, typename Convert, typename Text, typename... Flags>
std::optional<std::vector<Unit>> Measured(Convert convert, const Text& text, Flags... flags) {
  // Goes in as the room and comes out as the size of the whole result, so each call to `into` sets
  // it afresh from the vector it is given.
  uint32_t length = 0;
  const auto into = [&](std::vector<Unit>& out) {
    length = static_cast<uint32_t>(out.size());
    return convert(text.data(), static_cast<uint32_t>(text.size()), out.data(), &length, flags...);
  };
  std::vector<Unit> none;
  if (into(none) == kConvertURLInvalidInput) return std::nullopt;
  // With nothing to write, half the room would be as good as all of it, and the call below that
  // must report too little room could not.
  if (length == 0) return none;

  std::vector<Unit> whole(length);
  // Rounds down, so it is smaller than the whole even for one element: 5 gives 2, and 1 gives 0.
  std::vector<Unit> half(length / 2);
  REQUIRE(into(whole) == kConvertURLSuccess && length == whole.size());
  // Too little room must still yield the full size, or a caller could not know how much to
  // allocate. What was written by then has to be the start of the whole result.
  REQUIRE(into(half) == kConvertURLTooSmall && length == whole.size());
  REQUIRE(std::equal(half.begin(), half.end(), whole.begin()));
  return whole;
}

// Runs a resumable converter in one pass and in small pieces. Nothing when it refuses the text.
template <typename Source, typename Unit, typename... Variables>
std::optional<std::vector<Unit>> Resumed(VELKUnicodeConverter<Source, Unit, Variables...>* convert,
                                         const std::vector<Source>& text) {
  // Small pieces get only this much room, so whatever a converter writes at one step must fit in
  // it. If it did not, no source would be consumed and the check for progress would fail.
  constexpr size_t kMostForOneElement = 6;
  const auto run = [&](size_t pieceSize, size_t roomSize) -> std::optional<std::vector<Unit>> {
    std::vector<Unit> result;
    std::vector<Unit> room(roomSize);
    // Carries the converter's state from one piece to the next, as when a sequence is cut in two,
    // so it is made once for a run. The variables start at zero and are picked by type, which
    // needs their types to differ.
    std::tuple<Variables...> variables;
    for (std::span rest(text); !rest.empty();) {
      const Source* from = rest.data();
      Unit* to = room.data();
      try {
        convert(from, from + std::min(pieceSize, rest.size()), to, to + roomSize,
                std::get<Variables>(variables)...);
      } catch (const VELKUnicodeEncoderException&) {
        return std::nullopt;
      }
      // Each call must consume something, or this loop would never end.
      REQUIRE(from > rest.data());
      // The converter moves both pointers and may stop early when the room is full, so the next
      // piece starts where it stopped and not at a fixed step.
      rest = rest.subspan(from - rest.data());
      result.insert(result.end(), room.data(), to);
    }
    return result;
  };
  auto inOnePass = run(text.size(), kMostForOneElement * (text.size() + 1));
  // A text of 10 elements is read in pieces of 1 + 10 % 7 = 4 with room for 6, against one pass
  // with room for 66. Both runs must also agree on refusing it.
  REQUIRE(run(1 + text.size() % 7, kMostForOneElement) == inOnePass);
  return inOnePass;
}

void CheckEscapes(std::string_view text) {
  const auto decode = [](const auto& url, bool strict) {
    return Measured<char>(PercentDecodeURL, url, false, strict);
  };
  const auto lenient = decode(text, false);
  const auto strict = decode(text, true);
  // Lenient decoding may refuse nothing. Strict decoding may refuse, but what it accepts must
  // decode to the same bytes.
  REQUIRE(lenient && (!strict || strict == lenient));
  REQUIRE(decode(Measured<char>(PercentEncodeURL, text, false).value(), true) == lenient);
  for (const bool keepAscii : {false, true}) {
    REQUIRE(Measured<ZSUTF16>(ConvertURLToUCS2, text, keepAscii).value().size() <= text.size());
  }

  const Bytes bytes(text.begin(), text.end());
  constexpr auto unescape = VELKUnicodeConvertPercentToNoEncoding_ThrowsOnBadInput;
  const std::optional<Bytes> unescaped = Resumed(unescape, bytes);
  // The resumable converter is held to this result only where strict decoding accepts the text.
  if (strict) REQUIRE(unescaped == Bytes(strict->begin(), strict->end()));
  REQUIRE(Resumed(unescape, *Resumed(VELKUnicodeConvertNoEncodingToPercent, bytes)) == bytes);
}

void CheckUtf8(std::string_view text) {
  const Bytes bytes(text.begin(), text.end());
  // value() throws if the converter refuses, so malformed UTF-8 must be converted too, and to no
  // more elements than there are bytes in the two checks that follow.
  const Units units = Resumed(VELKUnicodeConvertUTF8ToUTF16, bytes).value();
  REQUIRE(Resumed(VELKUnicodeConvertUTF8ToUCS4, bytes).value().size() <= bytes.size());
  REQUIRE(Resumed(VELKUnicodeConvertUTF8ToWinANSI, bytes).value().size() <= bytes.size());
  const auto accepted = Measured<uint16_t>(ConvertUTF8ToUCS<uint16_t>, text);

  const auto size = static_cast<glong>(text.size());
  // GLib is the reference only for valid text. Given a length, its check also refuses zero bytes,
  // so texts with one are not compared.
  if (text.empty() || !g_utf8_validate(text.data(), size, nullptr)) return;
  glong count = 0;
  const std::unique_ptr<gunichar2, ReleasedBy<g_free>> expected(
      g_utf8_to_utf16(text.data(), size, nullptr, &count, nullptr));
  REQUIRE(units == Units(expected.get(), expected.get() + count));
  REQUIRE(accepted == std::vector<uint16_t>(units.begin(), units.end()));
  REQUIRE(Resumed(VELKUnicodeConvertUTF16ToUTF8, units) == bytes);
}

void CheckUtf16(std::string_view text) {
  // An odd last byte is dropped: 5 bytes give 2 units. The bytes are copied because the input need
  // not be aligned for units.
  Units units(text.size() / sizeof(Units::value_type));
  if (units.empty()) return;
  std::memcpy(units.data(), text.data(), std::span(units).size_bytes());

  const auto codePoints = Resumed(VELKUnicodeConvertUTF16ToUCS4, units).value();
  REQUIRE(Resumed(VELKUnicodeConvertUTF16ToUTF8, units) ==
          Resumed(VELKUnicodeConvertUCS4ToUTF8, codePoints));
  const auto utf8 = Measured<char>(ConvertUCSToUTF8<uint16_t>, units).value();
  // The units are arbitrary, so a surrogate without its partner has to survive the way to UTF-8
  // and back as well.
  REQUIRE(Measured<uint16_t>(ConvertUTF8ToUCS<uint16_t>, utf8) == units);
  // This converter gets all the bytes, an odd last one included, and must not refuse them.
  REQUIRE(Resumed(VELKUnicodeConvertBigEndianUCS2ToUTF8, Bytes(text.begin(), text.end())));
}

}  // namespace

void Fuzz(std::string_view input) {
  CheckEscapes(input);
  CheckUtf8(input);
  CheckUtf16(input);
}
