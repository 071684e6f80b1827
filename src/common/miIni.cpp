#include "common/miIni.h"

#include <array>
#include <cstdarg>
#include <utility>

#include "common/Guard.h"
#include "common/HostOwners.h"
#include "common/miIniValue.h"
#include "common/miUtils.h"
#include "zolvane/userinterface.h"
#include "zolvane/view.h"

namespace {

constexpr const char* kDefaultSection = "Netrova";
constexpr const char* kURLSection = "URL";

using Key = std::array<char, 32>;

Key MakeKey(const char* base, uint16_t index) {
  Key key;
  if (index == kIniNoIndex) {
    miSnprintfSAFE(key.data(), key.size(), "%s", base);
  } else {
    miSnprintfSAFE(key.data(), key.size(), "%s%d", base, index);
  }
  return key;
}

}  // namespace

Ini Ini_New() {
  return WithOwners<HostBlock<_IniRec>>([](HostBlock<_IniRec>& ini) {
    ini.reset(static_cast<Ini>(ZSSureCalloc(1, sizeof(_IniRec))));
    Ini_SetSection(ini.get(), kDefaultSection);
    return ini.release();
  });
}

void Ini_Delete(Ini ini) {
  if (ini == nullptr) return;
  ZSIfNotNullFree(const_cast<char*>(ini->section));
  ZSIfNotNullFree(ini);
}

void Ini_SetSection(Ini ini, const char* name) {
  if (miStrEq(ini->section, name)) return;
  const char* copy = miCopyStrImpl(name);
  if (copy == nullptr) RaiseError(kErrBareNoMemory);
  ZSIfNotNullFree(const_cast<char*>(std::exchange(ini->section, copy)));
}

ZSBool Ini_Printf(Ini ini, const char* key, uint16_t index, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const IniValue value = FormatIniValue(format, arguments);
  va_end(arguments);
  // The host takes a copy of its own, and raises when it cannot keep the value.
  return Guarded([&] {
           ZolvViewUserInterface_SetPrefString(ini->section, MakeKey(key, index).data(),
                                               value.data());
         }) == kErrNone;
}

ZSBool Ini_Scanf(Ini ini, const char* key, uint16_t index, const char* format, ...) {
  const HostString stored(ZolvView_GetPrefString(ini->section, MakeKey(key, index).data()));
  if (!stored || *stored == '\0') return false;
  IniValue value;
  miSnprintfSAFE(value.data(), value.size(), "%s", stored.get());

  va_list destinations;
  va_start(destinations, format);
  ScanIniValue(value, format, destinations);
  va_end(destinations);
  return true;
}

ZSBool Ini_SaveString(const char* section, const char* key, const char* value) {
  _IniRec ini{section};
  return Ini_Printf(&ini, key, kIniNoIndex, "s", value);
}

int32_t Ini_ReadString(const char* section, const char* key, const char* fallback, char* buffer,
                       int16_t size) {
  if (buffer == nullptr || size <= 0) return 0;
  // The fallback goes in first, since a buffer too small for a marked value is left as it is.
  if (fallback != buffer) {
    buffer[0] = '\0';
    if (fallback != nullptr) miStrncpySAFE(buffer, fallback, size);
  }
  _IniRec ini{section};
  Ini_Scanf(&ini, key, kIniNoIndex, "s", buffer, size);
  return static_cast<int32_t>(miStrlen(buffer));
}

ZSBool Ini_SaveInt(const char* section, const char* key, int32_t value) {
  _IniRec ini{section};
  return Ini_Printf(&ini, key, kIniNoIndex, "l", value);
}

int32_t Ini_ReadInt(const char* section, const char* key, int32_t fallback) {
  _IniRec ini{section};
  int32_t value = fallback;
  Ini_Scanf(&ini, key, kIniNoIndex, "l", &value);
  return value;
}

void Ini_SaveURL(const char* key, const char* const* urls, int16_t count) {
  _IniRec ini{kURLSection};
  for (uint16_t index = 0; index < count; ++index) {
    if (urls[index] != nullptr) Ini_Printf(&ini, key, index, "s", urls[index]);
  }
}

void Ini_RestoreURL(const char* key, char* const* urls, int16_t count, int16_t size) {
  _IniRec ini{kURLSection};
  for (uint16_t index = 0; index < count; ++index) {
    if (urls[index] != nullptr) Ini_Scanf(&ini, key, index, "s", urls[index], size);
  }
}
