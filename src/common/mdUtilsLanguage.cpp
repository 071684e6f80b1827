#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

#include "common/PIMain.h"
#include "common/mdUtils.h"
#include "common/miUtils.h"
#include "zolvane/view.h"

namespace {

constexpr const char* kLanguages[] = {"DEU", "CHT", "CHS", "ENU", "DAN", "ESP", "FRA", "NOR",
                                      "KOR", "JPN", "NLD", "SUO", "PTB", "SVE", "ITA"};
constexpr char kOwnLanguage[] = "ENU";
constexpr int kModuleNameSize = 64;

ZSModule gResourceHandle;

constexpr int32_t Packed(const char* code) { return code[0] << 16 | code[1] << 8 | code[2]; }

// Null when there is none.
const char* ChosenLanguage() {
  const int32_t preference = ZolvView_GetPrefInt(kZVPrivateSection, "UnixLanguageStartup", 0);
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
  if (miSnprintfSAFE(name, sizeof name, "%s.%s", "YXF", language) >= kModuleNameSize) {
    return nullptr;
  }
  ZSModule module = dlopen(name, RTLD_NOW);
  if (module == nullptr) dlerror();  // Or somebody else's call would seem to have failed.
  return module;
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
