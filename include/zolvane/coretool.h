// The "CoreTool" table.
#pragma once

#include "zolvane/entry.h"

ZOLV_DECLARE_TABLE(CoreTool);

inline constexpr CoreToolEntry<1, HFT(ZSAtom name, uint32_t version)> CoreTool_GetFunctionTable;

// In the local zone.
inline constexpr CoreToolEntry<2, void(ZSTimeRec* record)> CoreTool_GetCurrentTime;
