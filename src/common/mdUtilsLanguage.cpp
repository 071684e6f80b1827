#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

#include "common/PIMain.h"
#include "common/mdUtils.h"
#include "common/miUtils.h"
#include "zolvane/extra.h"
#include "zolvane/view.h"

namespace {

constexpr const char* kLanguages[] = {"DEU", "CHT", "CHS", "ENU", "DAN", "ESP", "FRA", "NOR",
                                      "KOR", "JPN", "NLD", "SUO", "PTB", "SVE", "ITA"};
constexpr char kOwnLanguage[] = "ENU";
constexpr int kModuleNameSize = 64;

constexpr int16_t kLongestText = 4096;
constexpr size_t kLongestCharacter = 5;

ZSModule gResourceHandle;

constexpr int32_t Packed(const char* code) { return code[0] << 16 | code[1] << 8 | code[2]; }

// Null when there is none.
const char* ChosenLanguage() {
  const int32_t preference = ZolvView_GetPrefInt("ZVPrivate", "UnixLanguageStartup", 0);
  if (preference == 0) return std::getenv("ZOLV_LANG");
  for (const char* language : kLanguages) {
    if (Packed(language) == preference) return language;
  }
  return nullptr;
}

// Null when there is none. A module is never closed.
ZSModule LoadLanguageModule(const char* language) {
  if (language == nullptr || std::strcmp(language, kOwnLanguage) == 0) return nullptr;
  // A slash would turn the name into a path, which could lead to any library at all.
  if (std::strchr(language, '/') != nullptr) return nullptr;

  char name[kModuleNameSize];
  if (miSnprintfSAFE(name, sizeof name, "%s.%s", "YXF", language) >= kModuleNameSize)
    return nullptr;
  ZSModule module = dlopen(name, RTLD_NOW);
  if (module == nullptr) dlerror();  // Or somebody else's call would seem to have failed.
  return module;
}

// Below 1 at the end of the text, and at bytes that are no character of the locale.
int CharacterSize(const char* text) {
  return MB_CUR_MAX > 1 ? std::mblen(text, kLongestCharacter) : *text != '\0';
}

void RemoveMnemonics(char* text) {
  char* end = text;
  for (int size; (size = CharacterSize(text)) > 0; text += size) {
    if (text[0] == '&') {
      if (text[1] != '&') continue;
      size = 2;
    }
    std::memmove(end, text, size);
    end += size;
  }
  *end = '\0';
}

}  // namespace

ZSBool mdCommonInit() {
  ZSModule module = LoadLanguageModule(ChosenLanguage());
  gResourceHandle = module != nullptr ? module : gHandle;
  return true;
}

ZSModule mdGetLocaleDependentResourceHandle() { return gResourceHandle; }

void mdSetLocaleDependentResourceHandle(ZSModule module) { gResourceHandle = module; }

ZSModule ResourceHandleOrDefault(ZSModule module) {
  if (module != nullptr) return module;
  return gResourceHandle != nullptr ? gResourceHandle : gHandle;
}

char* mdGetButtonString(StrIDS id, char* buffer, int16_t size) {
  if (size < 1) return buffer;
  buffer[0] = '\0';
  mdGetString(id, buffer, size);
  RemoveMnemonics(buffer);
  return buffer;
}

void miGetZSText(StrIDS id, ZSText text) {
  if (text == nullptr) return;
  char buffer[kLongestText];
  const char* found = mdGetString(id, buffer, sizeof buffer);
  ZSExtra_SetTextEncoded(text, found != nullptr ? found : "", ZolvView_GetUIEncoding());
}
