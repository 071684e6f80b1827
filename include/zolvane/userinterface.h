// The "ZolvViewUserInterface" table. A host may lack it.
#pragma once

#include "zolvane/view.h"

ZOLV_DECLARE_TABLE(ZolvViewUserInterface);

// Preferences. The host copies a string; null removes the key. A section or key that the host
// cannot keep raises `kErrBadArgument`.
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

// String tables. Keys begin with "$$$". Loading leaves the text as it is when neither the module's
// tables nor the added entries have the key.
inline constexpr ZolvViewUserInterfaceEntry<5, void(ZSModule access, const char* key, ZSText text)>
    ZolvViewUserInterface_LoadStringTableEntry;
inline constexpr ZolvViewUserInterfaceEntry<6, void(const char* key, ZSConstText text)>
    ZolvViewUserInterface_AddStringTableEntry;

// A plug-in acquires the dialog manager's suites between these two calls.
inline constexpr ZolvViewUserInterfaceEntry<7, void()> ZolvViewUserInterface_BeginSuiteAcquisition;
inline constexpr ZolvViewUserInterfaceEntry<8, void()> ZolvViewUserInterface_EndSuiteAcquisition;

// What stands between the whole part of a number and its fraction in the user's locale.
inline constexpr ZolvViewUserInterfaceEntry<9, char()> ZolvViewUserInterface_GetDecimalSeparator;

// Makes a window modal over a document, which may be null. Detaching undoes the latest such call.
inline constexpr ZolvViewUserInterfaceEntry<10, void(ZVWindow window, ZVDoc document)>
    ZolvViewUserInterface_AttachWindowToDoc;
inline constexpr ZolvViewUserInterfaceEntry<11, void(ZVDoc document)>
    ZolvViewUserInterface_DetachWindowFromDoc;

// Panels of the preferences dialog; see prefspanel.h. The host keeps the record's address until it
// is unregistered. Neither entry raises.
struct ZVPrefsPanelRec;
inline constexpr ZolvViewUserInterfaceEntry<12, void(const ZVPrefsPanelRec* panel)>
    ZolvViewUserInterface_RegisterPrefsPanel;
inline constexpr ZolvViewUserInterfaceEntry<13, void(const ZVPrefsPanelRec* panel)>
    ZolvViewUserInterface_UnregisterPrefsPanel;
