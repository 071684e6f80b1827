// A plug-in of another author, for the client guide's program: its import callback finds Netrova's
// table and starts the service, which works only when Netrova was loaded first.
#include <algorithm>

#include "netrova/netrova.h"
#include "zolvane/core.h"
#include "zolvane/plugin.h"

HFT gCoreHFT;

namespace {

ZSBool Succeed() { return true; }

ZSBool StartNetrova() {
  const auto* netrova = reinterpret_cast<const NetrovaTable*>(
      Core_GetFunctionTable(Core_AtomFromString(NETROVA_TABLE_NAME), NETROVA_TABLE_VERSION));
  return netrova != nullptr && netrova->Initialize() == 0;
}

ZSBool Handshake(uint32_t, PIHandshakeData* data) {
  data->extensionName = Core_AtomFromString("ClientPlugin");
  data->exportCallback = Succeed;
  data->importCallback = StartNetrova;
  data->initCallback = Succeed;
  return true;
}

ZSBool SetUp(uint32_t, PISetupData* data) {
  gCoreHFT = data->coreTable;
  data->handshake = Handshake;
  return true;
}

}  // namespace

// C++ reserves the name `main` for a program's, so the entry gets the symbol by a label.
extern "C" ZOLV_EXPORT ZSBool ClientPluginMain(uint32_t hostVersion, uint32_t* agreedVersion,
                                               PISetupProc* setUp,
                                               const PIHostData* hostData) __asm__("main");

ZSBool ClientPluginMain(uint32_t hostVersion, uint32_t* agreedVersion, PISetupProc* setUp,
                        const PIHostData*) {
  *agreedVersion = std::min(hostVersion, kHandshakeVersion);
  *setUp = SetUp;
  return true;
}
