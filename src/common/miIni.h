// Typed settings, kept as text in the host's string preferences.
//
// A value is a list of items in at most 255 bytes. A format has one letter for each:
//
//   letter  written from  read into
//   b       ZSBool        ZSBool*
//   d       int           int16_t*
//   l       int32_t       int32_t*
//   x       ZSFixed       ZSFixed*
//   f       (no argument) float*
//   s       const char*   char*, then its 16-bit size
//
// A string is a byte string or a marked string (see miUtils.h). Reading one takes all the rest of
// the value, and a marked one is written in place of all the other items.
#pragma once

#include "zolvane/types.h"

struct _IniRec {
  const char* section;
};
using Ini = _IniRec*;

// The index for a key that is used as it is. Any other is appended to the key in decimal.
inline constexpr uint16_t kIniNoIndex = 0xFFFF;

// A handle starts with the section "Netrova". Making one and naming its section raise when memory
// is short.
Ini Ini_New();
void Ini_Delete(Ini ini);  // Ignores null.
void Ini_SetSection(Ini ini, const char* name);

// False when the host refuses the value, as it does for a section or key that it cannot keep.
ZSBool Ini_Printf(Ini ini, const char* key, uint16_t index, const char* format, ...);
// False when the value is missing or empty. A destination without an item is left as it is. Like
// every reader below, it raises when memory is short.
ZSBool Ini_Scanf(Ini ini, const char* key, uint16_t index, const char* format, ...);

// A null `value` or `fallback` is the empty string. Reading answers the length.
ZSBool Ini_SaveString(const char* section, const char* key, const char* value);
int32_t Ini_ReadString(const char* section, const char* key, const char* fallback, char* buffer,
                       int16_t size);

ZSBool Ini_SaveInt(const char* section, const char* key, int32_t value);
int32_t Ini_ReadInt(const char* section, const char* key, int32_t fallback);

// Numbered lists in the section "URL". Null entries are skipped.
void Ini_SaveURL(const char* key, const char* const* urls, int16_t count);
void Ini_RestoreURL(const char* key, char* const* urls, int16_t count, int16_t size);
