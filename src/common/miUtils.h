// Memory, string and number utilities.
//
// Texts come in three forms:
//  - A byte string ends with one zero byte.
//  - A marked string is a `char` array too. It starts with the bytes FE FF, holds big-endian UTF-16
//    and ends with a unit of two zero bytes. Lengths and sizes count bytes, the mark included.
//  - A unit array holds UTF-16 in the machine's order and ends with a zero unit.
//
// A function for "either form" tells the first two apart by the mark, and treats two texts as
// marked only when both are. A text must not be null unless the function says so.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/ByteOrder.h"
#include "zolvane/types.h"

inline constexpr std::string_view kMark = "\xFE\xFF";
inline constexpr size_t kMarkSize = kMark.size();
inline constexpr size_t kUnitSize = 2;
inline constexpr uint16_t kMarkUnit = 0xFEFF;

// False for null.
constexpr bool IsMarkedString(const char* text) {
  return text != nullptr && text[0] == '\xFE' && text[1] == '\xFF';
}

// The plug-in keeps no log.
inline int dbgprintf(const char* /*format*/, ...) { return 0; }

// Memory. Every block comes from the host heap, and the caller frees it.

// These answer null when memory is short.
void* ZScalloc(size_t count, size_t size);  // Also when the product does not fit 32 bits.
void* miCopyMem(const void* source, size_t size);
char* miCopyStrImpl(const char* text);  // Either form, in `miStrlen` + 2 bytes. Null gives null.

// These raise `kErrBareNoMemory` instead.
void* ZSSureMalloc(size_t size);
void* ZSSureCalloc(size_t count, size_t size);
// A null block gives a zeroed one. After a failure the old block is still the caller's.
void* ZSSureRealloc(void* block, size_t size);

void ZSIfNotNullFree(void* block);

// Length and comparison, of either form.

size_t miStrlen(const char* text);
int miStrcmp(const char* a, const char* b);
// ASCII letters fold as ASCII in every locale; other characters below 0x100 as the locale has them.
int miStricmp(const char* a, const char* b);
// Byte strings are compared WITHOUT regard to case, marked strings exactly.
int miStrncmp(const char* a, const char* b, size_t size);
ZSBool miStrEq(const char* a, const char* b);  // Null equals only null.
ZSBool miStrEmpty(const char* text);           // True for null.

// These read big-endian units from byte 0, marked or not.
size_t miUCSStrlen(const char* text);
int miUCSStrncmp(const char* a, const char* b, size_t size);
int miUCSStrnicmp(const char* a, const char* b, size_t size);

// Search. Null means not found.

// Either form. The mark is the first unit examined.
char* miStrchr(char* text, int character);
const char* miStrchr(const char* text, int character);
char* miStrrchr(char* text, int character);              // Byte strings only.
const char* miStrrchr(const char* text, int character);  // Either form.
// Big-endian units from byte 0, without regard to surrogates.
const char* miUCSStrchr_(const char* text, int unit);

// A surrogate and the unit after it stand for one code point.
uint16_t* miUCSStrchr(uint16_t* units, uint32_t codePoint);
const uint16_t* miUCSStrchr(const uint16_t* units, uint32_t codePoint);
uint16_t* miUCSStrrchr(uint16_t* units, uint32_t codePoint);
const uint16_t* miUCSStrrchr(const uint16_t* units, uint32_t codePoint);

// Byte strings only.
char* miStrstr(char* text, const char* sought);
const char* miStrstr(const char* text, const char* sought);
// Either form. The mark of `sought` is not part of what is sought.
const char* miUCSStrstr(const char* text, const char* sought);

// Occurrences in a byte string that do not overlap, without regard to case. An empty text has none.
int32_t miCountStr(const char* text, const char* sought);

// Character classes.

ZSBool miIsspace(int byte);
ZSBool miUCSIsSpace(uint32_t codePoint);
ZSBool miUCSIsComma(uint32_t codePoint);
// For a quote, stores the one that it pairs with, unless `partner` is null.
ZSBool miUCSIsQuote(uint32_t codePoint, uint32_t* partner);
ZSBool miUCSIsDigit(uint32_t codePoint, ZSBool asciiOnly);
uint32_t miGetUserNativeZeroDigit();
ZSBool miIsCurrentKeyBoardRightToLeft();

// Editing in place.

// These keep a mark and answer whether anything else is left. The plain forms remove white space at
// both ends, the "All" forms wherever it is among the first 65535 characters.
ZSBool miStrip(char* text);  // Either form.
ZSBool miStripAll(char* text);
// For a byte string, also one whose first two bytes are FE FF.
ZSBool miStripBytes(char* text);
ZSBool miStripAllBytes(char* text);
ZSBool miUCSStrip(uint16_t* units);  // False for null.
ZSBool miUCSStripAll(uint16_t* units);

// Byte strings only.
char* miStrlwr(char* text);
char* miStrupr(char* text);
void miTranslate(char* text, char from, char to);
// Resolves every "/../", and then every "/./". A step up from the root stays at the root.
void miSubstituteDots(char* path);

// Fields of byte strings.

// Reads the comma-separated field at `line[*position]` into a new host block, and moves `*position`
// behind its comma. Double quotes and backslashes protect commas; with `keepEscapes`, every other
// backslash stays. Raises when memory is short.
char* miSnarfEntry(const char* line, int32_t* position, ZSBool keepEscapes);

// Copies at most `max` bytes from between two tags into `out`, which has room for `max` + 1. Tags
// match without regard to case, and either may be null or empty. Answers where to go on, or null
// when `text` is null or lacks the start tag.
const char* miSnarf(const char* text, const char* start, const char* end, char* out, size_t max);

// Numbers and the time.

int miAtoi(const char* text);
int32_t miAtol(const char* text);
char* miItoa(int value, char* buffer);  // Twelve bytes hold any value.

// These saturate, and answer 0 for a NaN.
int32_t miFloor(double value);
int32_t miCeil(double value);
int32_t miRoundToInt(double value);  // Halves go toward zero.

// The local time now, as `ctime` has it when `format` is null, without a final newline. The next
// call overwrites the text.
char* miStrftime(const char* format);

// Copies without a bound: the caller guarantees the room.

void* miMemsetSAFE(void* destination, int byte, size_t size);
void miMemcpySAFE(void* destination, const void* source, size_t size);
void miMemmoveSAFE(void* destination, const void* source, size_t size);
char* miStrcpy_localSAFE(char* destination, const char* source);  // Byte strings only.
char* miStrcat_localSAFE(char* destination, const char* source);  // Byte strings only.
void miStrcpySAFE(char* destination, const char* source);         // Either form.
// Either form, but only a marked string can be appended to a marked string.
void miStrcatSAFE(char* destination, const char* source);
[[gnu::format(printf, 2, 3)]] int miSprintfSAFE(char* destination, const char* format, ...);
[[gnu::format(printf, 2, 0)]] int miVsprintfSAFE(char* destination, const char* format,
                                                 va_list arguments);

// Copies a byte string, with `replacement` (null for nothing) wherever `sought` occurs without
// regard to case. An empty `sought` occurs nowhere.
void miReplaceStrSAFE(char* destination, const char* source, const char* sought,
                      const char* replacement);
// The same for either form, ending with two zero bytes. A marked source is matched exactly, unit by
// unit, so `sought` and `replacement` are bare units.
void miReplaceStrExSAFE(char* destination, const char* source, const char* sought,
                        size_t soughtSize, const char* replacement, size_t replacementSize);

// Copies into `size` bytes, of either form. True when all fitted, false when the text was cut.

ZSBool miStrncpySAFE(char* destination, const char* source, size_t size);
ZSBool miStrncatSAFE(char* destination, const char* source, size_t size);
// Like `strncpy`, it does not terminate a text that it cuts.
ZSBool miStrncpy_StandardSAFE(char* destination, const char* source, size_t size);

// These answer the length of the whole text.
[[gnu::format(printf, 3, 4)]] int miSnprintfSAFE(char* destination, size_t size, const char* format,
                                                 ...);
[[gnu::format(printf, 3, 0)]] int miVsnprintfSAFE(char* destination, size_t size,
                                                  const char* format, va_list arguments);
