#include "service/YXFPI.h"

#include <utility>

#include "common/HostOwners.h"
#include "common/PIMain.h"
#include "service/YXFInfo.h"
#include "service/YxfUnix.h"
#include "zolvane/coretool.h"
#include "zolvane/view.h"

ZSAtom Cstring_K;
ZSAtom YXFOpenData_K;

namespace {

constexpr uint32_t kCoreToolVersion = 0x80070005;
constexpr uint32_t kUserInterfaceVersion = 0x60000;
constexpr uint32_t kUnixPrivateVersion = 0x70000;
constexpr uint32_t kIdlePeriod = 1;

ZSAtom CanEdit_K, CFURLRef_K, CFURLRefRec_K, DIPath_K, FolderPathName_K, FSRef_K,
    FSRefWithCFStringRefRec_K, FSSpec_K, POSIXPath_K, SFReply_K;

constexpr std::pair<ZSAtom*, const char*> kPathKinds[] = {
    {&CanEdit_K, "CanEdit"},
    {&CFURLRef_K, "CFURLRef"},
    {&CFURLRefRec_K, "CFURLRefRec"},
    {&Cstring_K, YXF_PATH_KIND_URL},
    {&DIPath_K, "DIPath"},
    {&YXFOpenData_K, YXF_PATH_KIND_OPEN_DATA},
    {&FolderPathName_K, "FolderPathName"},
    {&FSRef_K, "FSRef"},
    {&FSRefWithCFStringRefRec_K, "FSRefWithCFStringRefRec"},
    {&FSSpec_K, "FSSpec"},
    {&POSIXPath_K, "POSIXPath"},
    {&SFReply_K, "SFReply"},
};

// Allocated by the init callback, which is how the term callback knows that init ran.
uint32_t* gData;

ZVIdleProc gYXFIdleProc;

// For menu items that are never disabled. The plug-in has none, so the callback is never made.
[[maybe_unused]] ZSBool miPIAlwaysEnabledProc(void*) { return true; }
decltype(&miPIAlwaysEnabledProc) pmiPIAlwaysEnabledProc;

HFT ImportThroughCoreTool(const char* name, uint32_t version) {
  return CoreTool_GetFunctionTable(Core_AtomFromString(name), version);
}

ZSBool ExtensionExportHFT() {
  ExtensionExportYXFInfoHFT();  // The service is of use without it.
  return privYXFInfoGetLoadInfo() == 0 && ExportNetrovaHFT();
}

ZSBool ExtensionImportAndRegister() {
  gCoreToolHFT = Core_GetFunctionTable(Core_AtomFromString("CoreTool"), kCoreToolVersion);
  if (gCoreToolHFT == nullptr) return false;
  gCoreToolVersion = kCoreToolVersion;
  gCoreToolHFT = ImportThroughCoreTool("CoreTool", kCoreToolVersion);
  if (gCoreToolHFT == nullptr) return false;

  gZolvViewUserInterfaceHFT = ImportThroughCoreTool("ZolvViewUserInterface", kUserInterfaceVersion);
  gUnixPrivateHFT = ImportThroughCoreTool("UnixPrivate", kUnixPrivateVersion);
  return gUnixPrivateHFT != nullptr;
}

ZSBool ExtensionInit() {
  for (const auto& [atom, name] : kPathKinds) *atom = Core_AtomFromString(name);

  gData = AllocateHostBlock<uint32_t>().release();
  if (gData == nullptr) return false;
  *gData = 0;

  if (!mdInit()) return false;
  if (privYXFInfoGetLoadInfo() != 0) return true;
  gYXFIdleProc = NewCallback(imp_YXFIdleProc);
  ZolvView_RegisterIdleProc(gYXFIdleProc, nullptr, kIdlePeriod);
  return true;
}

ZSBool ExtensionTerm() {
  if (gData != nullptr) {
    mdTerm();
    ZolvSupport_FreeMemory(std::exchange(gData, nullptr));
  }
  if (pmiPIAlwaysEnabledProc != nullptr) DestroyCallback(pmiPIAlwaysEnabledProc);
  return true;
}

}  // namespace

ZSBool PIHandshake(uint32_t handshakeVersion, PIHandshakeData* data) {
  if (handshakeVersion != kHandshakeVersion) return false;
  data->extensionName = Core_AtomFromString("Netrova");
  data->exportCallback = NewCallback(ExtensionExportHFT);
  data->importCallback = NewCallback(ExtensionImportAndRegister);
  data->initCallback = NewCallback(ExtensionInit);
  data->termCallback = NewCallback(ExtensionTerm);
  return true;
}

void imp_YXFIdleProc(void*) {}
