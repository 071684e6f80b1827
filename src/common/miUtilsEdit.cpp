/*
 * Edits texts in place: strips spaces, maps or swaps bytes and resolves dot segments in paths. The
 * strip functions first wrap their text in a Characters, so that StripEnds and StripThroughout
 * need not know whether it holds bytes, big-endian units or uint16_t units in host order. EndWith
 * then closes the gap and terminates. No edit makes a text longer, so its own buffer is enough.
 */
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "common/miUtils.h"

namespace {

constexpr size_t kStripAllLimit = 65535;
constexpr std::string_view kStepUp = "/../";
constexpr std::string_view kStepInPlace = "/./";

// The characters of a text in any of the three forms, without its mark.
struct Characters {
  char* begin;
  char* end;     // Of the characters; the terminator follows.
  size_t width;  // Of one character, and of the terminator.
  ZSBool (*isSpace)(const char* character);
};

Characters BytesOf(char* text) {
  return {text, text + std::strlen(text), 1, [](const char* at) { return miIsspace(*at); }};
}

Characters CharactersOf(char* text) {
  if (!IsMarkedString(text)) return BytesOf(text);
  // Starting behind the mark keeps it in place, and a text with nothing but the mark left counts
  // as empty.
  return {text + kMarkSize, text + miStrlen(text), kUnitSize,
          [](const char* at) { return miUCSIsSpace(BigEndianUnitAt(at)); }};
}

Characters CharactersOf(uint16_t* units) {
  char* begin = reinterpret_cast<char*>(units[0] == kMarkUnit ? units + 1 : units);
  // miUCSStrlen reads big-endian, but it just looks for a zero unit, which is the same in either
  // byte order. isSpace needs the value and so reads the unit directly.
  return {begin, begin + miUCSStrlen(begin), kUnitSize,
          [](const char* at) { return miUCSIsSpace(*reinterpret_cast<const uint16_t*>(at)); }};
}

// Moves the characters from `first` to `last` down to `to`, and ends the text behind them. Answers
// whether it has any left.
bool EndWith(const Characters& text, char* to, const char* first, const char* last) {
  const auto size = static_cast<size_t>(last - first);
  std::memmove(to, first, size);
  std::memset(to + size, 0, text.width);
  return to + size != text.begin;
}

// Gives "a b" and true for "  a b ", and an empty text and false for nothing but spaces. Comparing
// `first` with `last` keeps the second loop from running past the beginning.
bool StripEnds(const Characters& text) {
  const char* first = text.begin;
  const char* last = text.end;
  while (first != last && text.isSpace(first)) first += text.width;
  while (first != last && text.isSpace(last - text.width)) last -= text.width;
  return EndWith(text, text.begin, first, last);
}

bool StripThroughout(const Characters& text) {
  char* to = text.begin;
  const char* from = text.begin;
  // Characters beyond the limit are not examined: EndWith moves them down as they are, spaces
  // included.
  for (size_t step = 0; step < kStripAllLimit && from != text.end; ++step, from += text.width) {
    if (text.isSpace(from)) continue;
    std::memmove(to, from, text.width);
    to += text.width;
  }
  return EndWith(text, to, from, text.end);
}

// tolower and toupper take values of unsigned char, so a negative char must be converted before
// the call.
char* MapBytes(char* text, int (*map)(int)) {
  for (char* at = text; *at != '\0'; ++at) *at = static_cast<char>(map(static_cast<uint8_t>(*at)));
  return text;
}

// Leaves one slash for each `step`. A step up takes the segment before it along.
void ResolveSteps(char* path, std::string_view step) {
  // Counts what is written. It does not overtake `from`, so path and result can share the buffer.
  size_t length = 0;
  for (const char* from = path; *from != '\0'; ++from) {
    path[length++] = *from;
    const std::string_view resolved(path, length);
    // A step needs its closing slash, so a path that ends in "/.." keeps it.
    if (!resolved.ends_with(step)) continue;
    length -= step.size();
    if (step == kStepUp) {
      // For "/a/b/../c" the text before the step is "/a/b". Cutting at its last slash leaves "/a",
      // and the result is "/a/c". With no slash left, as in "a/../b", the result starts at the
      // root: "/b".
      const size_t slash = resolved.substr(0, length).rfind('/');
      length = slash != std::string_view::npos ? slash : 0;
    }
    // This slash can open the next step, so "/a/b/../../c" comes down to "/c" in one pass.
    path[length++] = '/';
  }
  path[length] = '\0';
}

}  // namespace

ZSBool miStrip(char* text) { return StripEnds(CharactersOf(text)); }

ZSBool miStripAll(char* text) { return StripThroughout(CharactersOf(text)); }

ZSBool miStripBytes(char* text) { return StripEnds(BytesOf(text)); }

ZSBool miStripAllBytes(char* text) { return StripThroughout(BytesOf(text)); }

ZSBool miUCSStrip(uint16_t* units) { return units != nullptr && StripEnds(CharactersOf(units)); }

ZSBool miUCSStripAll(uint16_t* units) {
  return units != nullptr && StripThroughout(CharactersOf(units));
}

char* miStrlwr(char* text) { return MapBytes(text, tolower); }

char* miStrupr(char* text) { return MapBytes(text, toupper); }

void miTranslate(char* text, char from, char to) {
  std::replace(text, text + std::strlen(text), from, to);
}

void miSubstituteDots(char* path) {
  ResolveSteps(path, kStepUp);
  ResolveSteps(path, kStepInPlace);
}
