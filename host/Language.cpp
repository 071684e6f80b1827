/*
 * Copies the language code into the plug-in's buffer, cut to `kZVLanguageCodeSize` including the
 * terminator.
 */
#include "host/Language.h"

#include <glib.h>

#include "host/Tables.h"
#include "zolvane/view.h"

namespace host {

void ProvideLanguage() {
  Provide(ZolvView_GetLanguageCode, [](char* code) {
    const char* chosen = g_getenv("ZOLV_LANG");
    g_strlcpy(code, chosen != nullptr ? chosen : "ENU", kZVLanguageCodeSize);
  });
}

}  // namespace host
