// The encoded string: a growable byte string in the host heap that knows its encoding.
//
// Unless a function says otherwise:
//  - An `EStr` is never null, and one that is answered by a "New" or "Copy" is the caller's.
//  - A `string` is a byte string or a marked string (see miUtils.h), and may be null.
//  - Sizes and lengths count bytes, the mark included. Indexes count characters: the units behind
//    the mark in `kESEUnicode` and `kESEUnicodeVariant`, and the bytes in every other encoding.
//  - A source may be the record that is being changed, or point into it.
//  - It raises `kErrBareNoMemory` when memory is short and `kErrBadArgument` for a negative size.
//    The records stay valid, and nothing leaks.
#pragma once

#include <memory>

#include "common/miArray.h"
#include "common/miZStrings.h"
#include "zolvane/encodings.h"
#include "zolvane/qob.h"

enum ESEncoding : int32_t {
  kESEDefault = 0,  // The host's encoding for documents.
  kESEPDFDoc = 1,
  kESEUnicode = 2,  // The mark, then big-endian UCS-2.
  // One of the two before: by the mark for new bytes, and the first that fits for a conversion.
  kESEPDFText = 3,
  kESEJapanese = 4,
  kESERoman = 5,
  kESECyrillic = 6,
  kESEArabic = 7,
  kESEHebrew = 8,
  kESEEastEuropean = 9,
  kESEGreek = 10,
  kESETurkish = 11,
  kESEChineseTraditional = 12,
  kESEChineseSimplified = 13,
  kESEKorean = 14,
  kESEHost = 15,  // Like `kESEDefault`.
  kESEBaltic = 16,
  kESEBest = 17,           // For a conversion: whatever `EStrGetBestESEEncoding` answers.
  kESEUnicodeVariant = 18  // Stored and read like `kESEUnicode`.
};

struct _EStrRec {
  ESEncoding encoding;
  char* bytes;  // The content, then at least two zero bytes.
  int32_t length;
  int32_t capacity;
  uint32_t hash;  // 0 until `EStrHash` has computed it for the present content.
  // Two ASCII letters each, the first in the high byte; 0 for none.
  uint16_t language;
  uint16_t country;
};
using EStr = _EStrRec*;
using ConstEStr = const _EStrRec*;

// A unit, or a byte with its sign extended: 0xE9 reads as 0xFFE9.
using ESChar = uint16_t;

inline constexpr int32_t kESNotFound = -1;
inline constexpr int32_t kESToTheEnd = -1;

// Making and deleting.

// Bytes without the mark are taken as `kESEPDFDoc` even if they are said to be `kESEUnicode`. A
// language escape behind the mark moves into the record's fields. The setters do the same.
EStr EStrNewImpl(const char* string, ESEncoding encoding);
// `size` zero bytes, of which the first two are the mark in `kESEUnicode`.
EStr EStrNewSizeImpl(int32_t size, ESEncoding encoding);
EStr EStrCopyImpl(ConstEStr str);
EStr EStrCopySetEncodingImpl(ConstEStr str, ESEncoding encoding);  // Null gives null.
// Joins a list of records that ends with null, in the encoding of the first that has a length. Null
// when none has.
EStr EStrNewFromEStr(ConstEStr first, ...);
// From units in the machine's byte order.
EStr EStrNewFromZSUns16(const ZSUTF16* units);
EStr EStrNewFromZSUns16WithLen(const ZSUTF16* units, int32_t size);

// These ignore null. The last two wipe the memory first.
void EStrDelete(EStr str);
void EStrDeleteSecure(EStr str);
void EStrDestroy(EStr* variable);  // Leaves null in the variable.

struct EStrDeleter {
  void operator()(EStr str) const { EStrDeleteSecure(str); }
};
using EStrOwner = std::unique_ptr<_EStrRec, EStrDeleter>;

// Reading.

inline char* EStrGetBytes(EStr str) { return str->bytes; }
inline int32_t EStrGetLen(ConstEStr str) { return str->length; }
inline ESEncoding EStrGetEncoding(ConstEStr str) { return str->encoding; }
inline uint16_t EStrGetLanguage(ConstEStr str) { return str->language; }
inline uint16_t EStrGetCountry(ConstEStr str) { return str->country; }

int32_t EStrGetCharLen(ConstEStr str);
ZSBool EStrIsNull(ConstEStr str);                 // Whether it has no characters.
ESChar EStrCharAt(ConstEStr str, int32_t index);  // 0 where there is none.
// The end is a position too; beyond it the answer is `kESNotFound`. Stores the number of characters
// unless `count` is null.
int32_t getBytePosForCharIndex(ConstEStr str, int32_t index, int32_t* count);

// Setting. Those that answer a record answer `str`.

EStr EStrSetBytes(EStr str, const char* string, ESEncoding encoding);
EStr EStrSetBytesWithSize(EStr str, const char* bytes, ESEncoding encoding, int32_t size);
// The units have no mark. With a size of 0 they end at a zero unit.
EStr EStrSetUCSBytesWithSize(EStr str, const void* bigEndianUnits, int32_t size);
EStr EStrSetHostEndianUCSBytesWithSize(EStr str, const ZSUTF16* units, int32_t size);
// Without `zeroFill`, the bytes that it adds are the caller's to fill.
void EStrSetSize(EStr str, int32_t size, ZSBool zeroFill);
// Grows or shrinks the buffer to suit `needed` bytes. Content that no longer fits is cut.
void EStrCheckImpl(EStr str, int32_t needed);
// Takes the content up to its terminator, the encoding, the language and the country.
void EStrAssign(EStr str, ConstEStr source);
void swapEStrs(EStr a, EStr b);
// Keeps at most 4096 bytes.
[[gnu::format(printf, 2, 3)]] void EStrPrintf(EStr str, const char* format, ...);

// Values as text.

EStr EStrNewFromIntImpl(int32_t value);
EStr EStrSetBytesFromInt(EStr str, int32_t value);  // Ignores a null record.
EStr EStrNewFromIDImpl(StrIDS id);
EStr EStrSetBytesFromID(EStr str, StrIDS id);
// A stream gives its contents up to their first terminator; a container gives only its kind.
EStr EStrNewFromQobObjImpl(QobObj object);
EStr EStrSetBytesFromQobObj(EStr str, QobObj object);

// Stores a PDF text string. Ignores a null key or value, and raises for what is not a dictionary.
void EStrQobDictPut(QobObj dictionary, ZSAtom key, ConstEStr value);
// A new record, or null when there is no such string or the host fails. Never raises.
EStr EStrQobDictGet(const QobObj* dictionary, ZSAtom key);

// Both take null as empty, and the caller owns the result.
ZSText ZSTextFromEStr(ConstEStr str);
EStr EStrNewFromZSText(ZSConstText text);

// Editing. An index that is out of range changes nothing.

// These do not convert: the string or character must be of the record's encoding.
void EStrCat(EStr str, const char* string);
void EStrPrepend(EStr str, const char* string);  // Drops the language and country.
void EStrCatChar(EStr str, ESChar character);
void EStrInsertChar(EStr str, ESChar character, int32_t index);  // Beyond the end, it appends.
void EStrReplaceChar(EStr str, ESChar character, int32_t index);
// Appends the text of each `ConstEStr` in a list that ends with null.
[[gnu::sentinel]] void EStrCatEStr(EStr str, ...);

void EStrRemoveCharAt(EStr str, int32_t index);
// Both keep the first `count` characters.
void EStrCharTrunc(EStr str, int32_t count);
void EStrTrunc(EStr str, int32_t count);
EStr EStrTruncFront(EStr str, int32_t count);  // Removes `count` characters.
// At most `count` characters from `start` on, in the source's encoding.
void EStrSubstr(EStr str, ConstEStr source, int32_t start, int32_t count);

void EStrStrip(EStr str);     // White space at both ends.
void EStrStripAll(EStr str);  // White space anywhere.
void EStrStripChar(EStr str, ESChar character);
// For `char` and `unsigned short`. The mark is no character, and stays.
template <typename Character>
void stripChar(EStr str, Character character);

// These drop the language and country, and convert their other records to the encoding of `str`.
void EStrReplace(EStr str, EStr from, EStr to);
// Replaces the characters from `start` up to `end`, of which there are none if `end` comes first.
void EStrReplaceByIndex(EStr str, EStr insert, int32_t start, int32_t end);

// Rewrites ASCII digits as those that follow `zero`. If there are any, it leaves `kESEUnicode`.
void EStrReplaceDigits(EStr str, uint32_t zero);
// Leaves ASCII, in which markup characters, "/" and all other characters are XML references.
void EStrIffyCharsToCharEntities(EStr str);

// Searching and splitting. What is sought is converted to the encoding of `text`, in place.

int32_t EStrIndexOf(ConstEStr text, ESChar character, ZSBool forward);
int32_t EStrIndexOfStartAt(ConstEStr text, ESChar character, int32_t start, ZSBool forward);
int32_t EStrFindStr(ConstEStr text, EStr needle, int32_t start);  // A null needle is not found.
// A new record of the text from the last occurrence on. Null when there is none, and unless both
// are in the same byte encoding.
EStr EStrrStr(ConstEStr text, ConstEStr needle);
// Stores what lies between two delimiters of one character each, and answers the index behind the
// second. Without `from`, the character at `start` opens; without a `to`, the last one closes.
int32_t EStrSnarf(ConstEStr text, EStr from, EStr to, int32_t start, EStr out);

// These answer arrays of new records; the caller owns both.
// Each whole occurrence of `separator` ends a field; an empty one ends none. A `fieldCount` other
// than 0 is met exactly: the last field takes the rest of the text, or empty ones are added.
Array EStrSplitNum(ConstEStr text, EStr separator, int32_t fieldCount);
Array EStrSplit(ConstEStr text, EStr separator);
// Here any character of `separators` ends a field, which keeps it.
Array EStrSplitKeep(ConstEStr text, EStr separators);

// Comparing. The answer is below, at or above 0.

int16_t EStrCmp(ConstEStr a, ConstEStr b);
int16_t EStrICmp(ConstEStr a, ConstEStr b);
int16_t EStrCmpStrict(ConstEStr a, ConstEStr b);  // By encoding first, with `kESEUnicode` last.
// By the encoding that holds each text, which is `preferred` if that does, and then by collation.
int16_t EStrLexicalCmp(ConstEStr a, ConstEStr b, ESEncoding preferred);
// This platform has no collation, so all strings rank alike.
int16_t ComparePtfmString(const char* a, const char* b, ZSHostEncoding encoding);

uint32_t EStrHash(EStr str);  // Never 0.
uint32_t hash(const void* key, uint32_t length, uint32_t initialValue);

ZSBool IsUIRTL();

// Encodings.

// A character that the target lacks becomes a bullet.
void EStrSetEncoding(EStr str, ESEncoding target);
void EStrForceToHost(EStr str, ESEncoding target);
// In a `kESEUnicode` record, puts a bullet for each character from `from` up to `to` that the
// encoding lacks. The indexes count units, and a surrogate pair is one character.
void EStrForceToHostR(EStr str, int32_t from, int32_t to, ZSHostEncoding encoding);
// Leaves the user interface's encoding, labelled `kESEDefault`. `kZSScriptUnicode`, `kZSScriptNone`
// and a text that does not convert cleanly leave `kESEUnicode`.
void EStrSetEncodingWithPDScript(EStr str, ZSScript script);
void EStrThisIsTheEncoding(EStr str, ESEncoding encoding);  // Leaves the bytes as they are.

// Both answer a terminated host block. The first length counts its terminator, the second its mark.
char* ESUCS2Host(ConstEStr str, ZSHostEncoding encoding, int32_t* length,
                 ZSConversionStatus* status);
char* ESHost2UCS(ConstEStr str, ZSHostEncoding encoding, int32_t* length,
                 ZSConversionStatus* status);

// An encoding that holds the text; `kESEDefault` when the host cannot name one of ours.
ESEncoding EStrGetBestESEEncoding(ConstEStr str);
ESEncoding EStrGetBestEncodingWithPref(ConstEStr str, ESEncoding preferred);
// Converts the record to a PDF text string, and answers 0 if that is `kESEPDFDoc`.
ZSHostEncoding EStrGetBestEncoding(EStr str);

// Moves a language escape that follows the mark (ISO 32000-1, 7.9.2.2) into the record's fields.
EStr EStrCollapseCountryAndLanguageEscapes(EStr str);
void EStrFlipBytes(EStr str);  // Of each unit of a `kESEUnicode` record, the mark included.
uint16_t ReadOneUniChar(const char* bytes, int32_t remaining);  // 0 when it is incomplete.

ZSHostEncoding ConvertEncodingToPtfm(ESEncoding encoding);
ESEncoding ConvertPtfmToEncoding(ZSHostEncoding encoding);
int32_t ESEToFontType(ESEncoding encoding);
ESEncoding FontTypeToESE(int32_t fontType);
