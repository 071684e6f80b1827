// The language of the user interface: $ZOLV_LANG, or else English.
#pragma once

namespace host {

void ProvideLanguage();

}  // namespace host
