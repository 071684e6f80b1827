// The plug-in's entry, and what it keeps from the host while it is loaded.
#pragma once

#include "zolvane/core.h"
#include "zolvane/plugin.h"

extern ZSModule gHandle;
extern ZSExtension gExtensionID;

// The imported tables, each with the version that it was obtained at. Both are zero until then,
// and they never change afterwards. The last four are not imported at load.
extern HFT gZolvSupportHFT, gCoreHFT, gQobHFT, gPDModelHFT, gPDFEditWriteHFT, gPDFEditReadHFT,
    gPDSysFontHFT, gPagePDEContentHFT, gZolvViewHFT, gPDSWriteHFT, gPDSReadHFT, gUnixHFT,
    gZSExtraHFT, gZolvViewQuenlarkHFT, gCoreToolHFT, gZolvViewUserInterfaceHFT, gUnixPrivateHFT,
    gZolvScriptInterfaceHFT;
extern uint32_t gZolvSupportVersion, gCoreVersion, gQobVersion, gPDModelVersion,
    gPDFEditWriteVersion, gPDFEditReadVersion, gPDSysFontVersion, gPagePDEContentVersion,
    gZolvViewVersion, gPDSWriteVersion, gPDSReadVersion, gUnixVersion, gZSExtraVersion,
    gZolvViewQuenlarkVersion, gCoreToolVersion;

// The module's `main`.
ZSBool PIMain(uint32_t hostVersion, uint32_t* agreedVersion, PISetupProc* setUp,
              const PIHostData* hostData);

// Imports the host's tables and hands it `PIHandshake`. False at the first table that is missing.
extern "C" ZOLV_EXPORT ZSBool PISetupSDK(uint32_t handshakeVersion, PISetupData* data);

// Stores the table and its version, or null and 0 when the host has none as new as `minimum`.
ZSBool GetRequestedHFT(const char* name, uint32_t minimum, uint32_t* version, HFT* table);

// A host callback of this plug-in, with the type of its procedure.
template <typename Signature>
Signature* NewCallback(Signature* procedure) {
  return reinterpret_cast<Signature*>(
      Core_NewCallback(gExtensionID, reinterpret_cast<ZSProc>(procedure)));
}

template <typename Signature>
void DestroyCallback(Signature* callback) {
  Core_DestroyCallback(reinterpret_cast<ZSProc>(callback));
}
