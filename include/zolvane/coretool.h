// The "CoreTool" table.
#pragma once

#include "zolvane/qob.h"

ZOLV_DECLARE_TABLE(CoreTool);

inline constexpr CoreToolEntry<1, HFT(ZSAtom name, uint32_t version)> CoreTool_GetFunctionTable;

// In the local zone.
inline constexpr CoreToolEntry<2, void(ZSTimeRec* record)> CoreTool_GetCurrentTime;

// What the dictionary of a file specification says about embedded files, and how many those are.
inline constexpr CoreToolEntry<3, QobObj(QobObj spec)> CoreTool_FileSpecEmbeddedInfo;
inline constexpr CoreToolEntry<4, int16_t(QobObj info)> CoreTool_EmbeddedFileCount;
