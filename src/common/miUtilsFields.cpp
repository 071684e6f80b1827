/*
 * Takes single values out of text: miSnarfEntry the next field of a comma-separated line, miSnarf
 * the stretch between two tags. miSnarfEntry sends the field through ScanField twice, to measure
 * and then to copy, and moves the position behind the comma, so repeated calls walk the line.
 */
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "common/miUtils.h"

namespace {

char Unescaped(char character) {
  if (character == 'n') return '\n';
  if (character == 'r') return '\r';
  return character;
}

// Hands `put` each character of the field at `from`, and answers where the field ends.
template <typename Put>
const char* ScanField(const char* from, bool keepEscapes, const Put& put) {
  bool quoted = false;
  while (*from != '\0' && (quoted || *from != ',')) {
    const char character = *from++;
    if (character == '"') {
      quoted = !quoted;
    } else if (character != '\\') {
      // A backslash before a comma is dropped and the comma kept, with or without keepEscapes.
      put(character);
    } else if (keepEscapes && *from != ',') {
      put(character);
      // Taking the next character along keeps an escaped quote from switching `quoted`.
      if (*from != '\0') put(*from++);
    } else if (*from != '\0') {
      put(Unescaped(*from++));
    }
  }
  return from;
}

bool IsGiven(const char* tag) { return tag != nullptr && tag[0] != '\0'; }

}  // namespace

char* miSnarfEntry(const char* line, int32_t* position, ZSBool keepEscapes) {
  while (miIsspace(line[*position])) ++*position;
  const char* start = line + *position;

  // Measuring first takes one allocation, so a raise leaves no block behind.
  size_t seen = 0;
  // Ends at the last character that is no space: "ab  " has 4 seen and a length of 2.
  size_t length = 0;
  const char* end = ScanField(start, keepEscapes, [&](char character) {
    ++seen;
    if (!miIsspace(character)) length = seen;
  });

  // The extra zeroed byte is the terminator. The block passes to the caller.
  auto* field = static_cast<char*>(ZSSureCalloc(1, length + 1));
  size_t written = 0;
  ScanField(start, keepEscapes, [&](char character) {
    if (written < length) field[written++] = character;
  });
  *position = static_cast<int32_t>((*end == ',' ? end + 1 : end) - line);
  return field;
}

// `out` needs room for max + 1 bytes. With the tags "a=" and ";", the text "A=12;b" puts "12" in
// `out` and answers "b".
const char* miSnarf(const char* text, const char* start, const char* end, char* out, size_t max) {
  out[0] = '\0';
  if (text == nullptr) return nullptr;
  if (IsGiven(start)) {
    text = strcasestr(text, start);
    if (text == nullptr) return nullptr;
    text += std::strlen(start);
  }
  if (!IsGiven(end)) {
    const size_t length = strnlen(text, max);
    *std::copy_n(text, length, out) = '\0';
    return text + length;
  }

  const size_t endLength = std::strlen(end);
  const auto atEndTag = [&] { return strncasecmp(text, end, endLength) == 0; };
  for (; max > 0 && *text != '\0' && !atEndTag(); --max) *out++ = *text++;
  *out = '\0';
  // If the text or `max` ran out before the end tag, this is where copying stopped.
  return atEndTag() ? text + endLength : text;
}
