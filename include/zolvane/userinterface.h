// The "ZolvViewUserInterface" table. A host may lack it.
#pragma once

#include "zolvane/view.h"

ZOLV_DECLARE_TABLE(ZolvViewUserInterface);

// Preferences. The host copies a string; null removes the key.
inline constexpr ZolvViewUserInterfaceEntry<1, void(const char* section, const char* key,
                                                    int32_t value)>
    ZolvViewUserInterface_SetPrefInt;
inline constexpr ZolvViewUserInterfaceEntry<2, void(const char* section, const char* key,
                                                    const char* value)>
    ZolvViewUserInterface_SetPrefString;

// Idle time, as in the "ZolvView" table.
inline constexpr ZolvViewUserInterfaceEntry<3, void(ZVIdleProc callback, void* clientData,
                                                    uint32_t period)>
    ZolvViewUserInterface_RegisterIdleProc;
inline constexpr ZolvViewUserInterfaceEntry<4, void(ZVIdleProc callback, void* clientData)>
    ZolvViewUserInterface_UnregisterIdleProc;
