/*
 * Copies, joins, formats and replaces in texts of plain bytes or of marked two-byte units.
 * miStrncpySAFE and miStrncatSAFE rest on CopyCharacters, which cuts between characters, and their
 * answer tells whether the whole text fitted. The versions without a size pass SIZE_MAX or have no
 * limit at all, so there the caller must provide enough room. The replacing functions build their
 * result in a second buffer through CopyReplacing.
 */
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "common/miUtils.h"

namespace {

// The size of one character of the text, and so of its terminator.
size_t WidthOf(const char* text) { return IsMarkedString(text) ? kUnitSize : 1; }

// Copies as many whole characters as fit in `size` bytes with a terminator. True when all did.
bool CopyCharacters(char* destination, std::string_view bytes, size_t width, size_t size) {
  // Rounds down to whole characters: 7 bytes at width 2 become 6, for 4 bytes of text and 2 of
  // terminator.
  size -= size % width;
  // Without room for a terminator nothing is written, and even an empty text counts as not copied.
  if (size == 0) return false;
  const size_t length = std::min(bytes.size(), size - width);
  std::memmove(destination, bytes.data(), length);
  std::memset(destination + length, 0, width);
  return length == bytes.size();
}

// Answers the end of the copy, which it does not terminate.
char* CopyReplacing(char* destination, std::string_view source, size_t width,
                    std::string_view sought, std::string_view replacement) {
  // Plain bytes match without regard to case, units match exactly.
  const auto compare = width == kUnitSize ? &miUCSStrncmp : &strncasecmp;
  while (!source.empty()) {
    // The size test keeps the comparison inside the source. An empty `sought` matches nowhere, so
    // the source is copied unchanged.
    const bool found = !sought.empty() && sought.size() <= source.size() &&
                       compare(source.data(), sought.data(), sought.size()) == 0;
    // Without a match it moves on by one whole character, so no match can start in the middle of a
    // unit. With "x" sought and "--" as replacement, "aXb" becomes "a--b".
    const std::string_view next = source.substr(0, found ? sought.size() : width);
    // A replacement longer than `sought` would overwrite source not yet read if both shared a
    // buffer.
    destination = std::ranges::copy(found ? replacement : next, destination).out;
    source.remove_prefix(next.size());
  }
  return destination;
}

}  // namespace

// Unlike the C library's, these three take null together with a size of 0.

void* miMemsetSAFE(void* destination, int byte, size_t size) {
  return size > 0 ? std::memset(destination, byte, size) : destination;
}

void miMemcpySAFE(void* destination, const void* source, size_t size) {
  if (size > 0) std::memcpy(destination, source, size);
}

void miMemmoveSAFE(void* destination, const void* source, size_t size) {
  if (size > 0) std::memmove(destination, source, size);
}

char* miStrcpy_localSAFE(char* destination, const char* source) {
  // Copies bytes up to the first zero byte, whether or not the text has a mark.
  CopyCharacters(destination, source, 1, SIZE_MAX);
  return destination;
}

char* miStrcat_localSAFE(char* destination, const char* source) {
  miStrcpy_localSAFE(destination + std::strlen(destination), source);
  return destination;
}

void miStrcpySAFE(char* destination, const char* source) {
  miStrncpySAFE(destination, source, SIZE_MAX);
}

void miStrcatSAFE(char* destination, const char* source) {
  miStrncatSAFE(destination, source, SIZE_MAX);
}

ZSBool miStrncpySAFE(char* destination, const char* source, size_t size) {
  return CopyCharacters(destination, {source, miStrlen(source)}, WidthOf(source), size);
}

ZSBool miStrncatSAFE(char* destination, const char* source, size_t size) {
  const size_t length = miStrlen(destination);
  // The text in place already fills the size, so not even a terminator would fit behind it.
  if (length >= size) return false;
  // The destination decides the form of the result.
  if (!IsMarkedString(destination)) {
    return CopyCharacters(destination + length, source, 1, size - length);
  }
  // Plain bytes cannot follow units, so nothing is added. That is a success just when there was
  // nothing to add.
  if (!IsMarkedString(source)) return miStrEmpty(source);
  // The destination has its mark already, and a second one would end up inside the text.
  const char* units = source + kMarkSize;
  return CopyCharacters(destination + length, {units, miUCSStrlen(units)}, kUnitSize,
                        size - length);
}

ZSBool miStrncpy_StandardSAFE(char* destination, const char* source, size_t size) {
  // The terminator is copied as part of the text, so a cut copy has none: "abc" with a size of 3
  // gives three letters and false.
  const size_t whole = miStrlen(source) + WidthOf(source);
  miMemcpySAFE(destination, source, std::min(whole, size));
  return whole <= size;
}

int miSprintfSAFE(char* destination, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = miVsprintfSAFE(destination, format, arguments);
  va_end(arguments);
  return length;
}

int miVsprintfSAFE(char* destination, const char* format, va_list arguments) {
  // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized): the analyzer overlooks va_start.
  return std::vsprintf(destination, format, arguments);
}

int miSnprintfSAFE(char* destination, size_t size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = miVsnprintfSAFE(destination, size, format, arguments);
  va_end(arguments);
  return length;
}

int miVsnprintfSAFE(char* destination, size_t size, const char* format, va_list arguments) {
  // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized): the analyzer overlooks va_start.
  const int length = std::vsnprintf(destination, size, format, arguments);
  // The result is the length the full text needs, so one of `size` or more means that it was cut.
  if (size > 0) destination[size - 1] = '\0';
  return length;
}

void miReplaceStrSAFE(char* destination, const char* source, const char* sought,
                      const char* replacement) {
  *CopyReplacing(destination, source, 1, sought, replacement != nullptr ? replacement : "") = '\0';
}

void miReplaceStrExSAFE(char* destination, const char* source, const char* sought,
                        size_t soughtSize, const char* replacement, size_t replacementSize) {
  // Sizes are in bytes and come from the caller, because units may contain zero bytes that would
  // end a C string.
  char* end =
      CopyReplacing(destination, {source, miStrlen(source)}, WidthOf(source), {sought, soughtSize},
                    {replacement, replacement != nullptr ? replacementSize : 0});
  // Ends either form with a whole zero unit, so plain text needs one spare byte too.
  std::memset(end, 0, kUnitSize);
}
