// The "YXFInfo" table.
#pragma once

#include "zolvane/types.h"

// Registers the table's server. False when the host refuses it.
ZSBool ExtensionExportYXFInfoHFT();

// Zero when the plug-in is to offer its service, which is always.
int32_t privYXFInfoGetLoadInfo();
