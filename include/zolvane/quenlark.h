// The "ZolvViewQuenlark" table and the suite broker that it hands out.
#pragma once

#include "zolvane/entry.h"
#include "zolvane/plugin.h"
#include "zolvane/screen.h"

using QKPluginRef = struct _t_QKPluginRec*;

ZOLV_DECLARE_TABLE(ZolvViewQuenlark);

// Null when the host has no suites.
inline constexpr ZolvViewQuenlarkEntry<1, HFT()> ZolvViewQuenlark_GetSuiteBroker;

// A plug-in's resource access is the module in which the host looks for its texts and layouts. It
// is null until it is set. None of these entries raises.
inline constexpr ZolvViewQuenlarkEntry<2, QKPluginRef()> ZolvViewQuenlark_GetPluginRef;
inline constexpr ZolvViewQuenlarkEntry<3, void(QKPluginRef plugin, ZSModule* access)>
    ZolvViewQuenlark_GetResourceAccess;
inline constexpr ZolvViewQuenlarkEntry<4, void(QKPluginRef plugin, ZSModule access)>
    ZolvViewQuenlark_SetResourceAccess;

// Handles the events that are pending, without waiting for any.
inline constexpr ZolvViewQuenlarkEntry<5, void(ZSPlatformWindow window)>
    ZolvViewQuenlark_ProcessWindowEvents;

ZOLV_DECLARE_ENTRIES(SuiteBroker, "Suite Broker", ZolvViewQuenlark_GetSuiteBroker());

// Stores the suite, or null when the host has none of that name and version.
inline constexpr SuiteBrokerEntry<1, ZSErrorCode(const char* name, uint32_t version, HFT* suite)>
    SuiteBroker_AcquireSuite;
inline constexpr SuiteBrokerEntry<2, void(const char* name, uint32_t version)>
    SuiteBroker_ReleaseSuite;
