// What a client of Netrova imports from the host. A client knows only the headers under include/,
// as another plug-in would; linking this gives it table globals of its own.
#pragma once

#include "netrova/netrova.h"
#include "zolvane/core.h"
#include "zolvane/support.h"

namespace client {

// Imports "ZolvSupport" through the core table that a host hands to each plug-in.
void ImportTables(HFT coreTable);

// Null when the plug-in is not loaded.
const NetrovaTable* FindNetrova();

}  // namespace client
