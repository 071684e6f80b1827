#include "common/PIMain.h"

#include <algorithm>

#include "zolvane/support.h"

ZSModule gHandle;
ZSExtension gExtensionID;

HFT gZolvSupportHFT, gCoreHFT, gQobHFT, gPDModelHFT, gPDFEditWriteHFT, gPDFEditReadHFT,
    gPDSysFontHFT, gPagePDEContentHFT, gZolvViewHFT, gPDSWriteHFT, gPDSReadHFT, gUnixHFT,
    gZSExtraHFT, gZolvViewQuenlarkHFT, gCoreToolHFT, gZolvViewUserInterfaceHFT, gUnixPrivateHFT,
    gZolvScriptInterfaceHFT;
uint32_t gZolvSupportVersion, gCoreVersion, gQobVersion, gPDModelVersion, gPDFEditWriteVersion,
    gPDFEditReadVersion, gPDSysFontVersion, gPagePDEContentVersion, gZolvViewVersion,
    gPDSWriteVersion, gPDSReadVersion, gUnixVersion, gZSExtraVersion, gZolvViewQuenlarkVersion,
    gCoreToolVersion;

namespace {

struct RequiredTable {
  const char* name;
  uint32_t minimum;
  uint32_t* version;
  HFT* table;
};

constexpr RequiredTable kRequiredTables[] = {
    {"ZolvSupport", 0x50000, &gZolvSupportVersion, &gZolvSupportHFT},
    {"Core", 0x50000, &gCoreVersion, &gCoreHFT},
    {"Qob", 0x20002, &gQobVersion, &gQobHFT},
    {"PDModel", 0x20004, &gPDModelVersion, &gPDModelHFT},
    {"PDFEditWrite", 0x60000, &gPDFEditWriteVersion, &gPDFEditWriteHFT},
    {"PDFEditRead", 0x60000, &gPDFEditReadVersion, &gPDFEditReadHFT},
    {"PDSysFont", 0x40000, &gPDSysFontVersion, &gPDSysFontHFT},
    {"PagePDEContent", 0x60000, &gPagePDEContentVersion, &gPagePDEContentHFT},
    {"ZolvView", 0x60000, &gZolvViewVersion, &gZolvViewHFT},
    {"PDSWrite", 0x60000, &gPDSWriteVersion, &gPDSWriteHFT},
    {"PDSRead", 0x60000, &gPDSReadVersion, &gPDSReadHFT},
    {"Unix", 0x80040001, &gUnixVersion, &gUnixHFT},
    {"ZSExtra", 0x60000, &gZSExtraVersion, &gZSExtraHFT},
    {"ZolvViewQuenlark", 0x50000, &gZolvViewQuenlarkVersion, &gZolvViewQuenlarkHFT},
};

// From this version of its support table on, a host can tell the version of a table.
constexpr uint32_t kVersionAwareSupport = 0x60000;

// An older host is asked for each version that it might have, newest first.
constexpr size_t kNUMVERSIONS = 7;
constexpr uint32_t versionLessVersions[kNUMVERSIONS] = {0x50001, 0x50000, 0x40005, 0x40000,
                                                        0x20003, 0x20002, 0x20001};

struct FoundTable {
  HFT table = nullptr;
  uint32_t version = 0;
};

FoundTable FindByTryingVersions(ZSAtom name, uint32_t minimum) {
  for (const uint32_t version : versionLessVersions) {
    if (version < minimum) break;
    if (HFT table = Core_GetFunctionTable(name, version)) return {table, version};
  }
  return {};
}

FoundTable FindTable(ZSAtom name, uint32_t minimum) {
  HFT table =
      gZolvSupportVersion >= kVersionAwareSupport ? Core_GetFunctionTable(name, minimum) : nullptr;
  if (table == nullptr) return FindByTryingVersions(name, minimum);

  const uint32_t version = ZolvSupport_GetFunctionTableVersion(table);
  if (version != kUnknownTableVersion) return {table, version};
  // The table is at least as new as was asked, which is newer than any that could be tried.
  if (minimum > versionLessVersions[0]) return {table, versionLessVersions[0]};
  return FindByTryingVersions(name, minimum);
}

// Finds out which way of looking tables up this host understands.
void ProbeSupportTable() {
  gZolvSupportHFT = Core_GetFunctionTable(Core_AtomFromString("ZolvSupport"), kVersionAwareSupport);
  if (gZolvSupportHFT == nullptr) return;
  gZolvSupportVersion = ZolvSupport_GetFunctionTableVersion(gZolvSupportHFT);
}

}  // namespace

ZSBool PIMain(uint32_t hostVersion, uint32_t* agreedVersion, PISetupProc* setUp,
              const PIHostData* hostData) {
  gHandle = hostData->module;
  *agreedVersion = std::min(hostVersion, kHandshakeVersion);
  *setUp = PISetupSDK;
  return true;
}

ZSBool PISetupSDK(uint32_t handshakeVersion, PISetupData* data) {
  if (handshakeVersion != kHandshakeVersion || data->handshakeVersion != handshakeVersion) {
    return false;
  }
  gCoreHFT = data->coreTable;
  gCoreVersion = data->handshakeVersion;
  gExtensionID = data->extension;

  ProbeSupportTable();
  for (const auto& [name, minimum, version, table] : kRequiredTables) {
    if (!GetRequestedHFT(name, minimum, version, table)) return false;
  }
  data->handshake = NewCallback(PIHandshake);
  return true;
}

ZSBool GetRequestedHFT(const char* name, uint32_t minimum, uint32_t* version, HFT* table) {
  const FoundTable found = FindTable(Core_AtomFromString(name), minimum);
  *table = found.table;
  *version = found.version;
  return found.version != 0;
}
