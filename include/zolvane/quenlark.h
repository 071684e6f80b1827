// The "ZolvViewQuenlark" table and the suite broker that it hands out.
#pragma once

#include "zolvane/entry.h"

ZOLV_DECLARE_TABLE(ZolvViewQuenlark);

// Null when the host has no suites.
inline constexpr ZolvViewQuenlarkEntry<1, HFT()> ZolvViewQuenlark_GetSuiteBroker;

ZOLV_DECLARE_ENTRIES(SuiteBroker, "Suite Broker", ZolvViewQuenlark_GetSuiteBroker());

// Stores the suite, or null when the host has none of that name and version.
inline constexpr SuiteBrokerEntry<1, ZSErrorCode(const char* name, uint32_t version, HFT* suite)>
    SuiteBroker_AcquireSuite;
inline constexpr SuiteBrokerEntry<2, void(const char* name, uint32_t version)>
    SuiteBroker_ReleaseSuite;
