// The "QK Access Suite".
#pragma once

#include "zolvane/quenlark.h"

inline constexpr uint32_t kQKAccessSuiteVersion = 3;

extern HFT sQKAccessSuite;
ZOLV_DECLARE_ENTRIES(QKAccess, "QK Access Suite", sQKAccessSuite);

// The plug-in's current resource access.
inline constexpr QKAccessEntry<1, ZSModule(QKPluginRef plugin)> QKAccess_GetPluginAccess;
