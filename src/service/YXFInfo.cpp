#include "service/YXFInfo.h"

#include <utility>

#include "netrova/netrova.h"
#include "service/TableServer.h"

namespace {

constexpr YXFInfoTable exportHFTProcs = {.unused = nullptr, .GetLoadInfo = privYXFInfoGetLoadInfo};

HFT gYXFInfoHFT;

void CreateYXFInfoHFT(HFTServer server) {
  gYXFInfoHFT = NewExportedTable(server, ProceduresOf(exportHFTProcs));
}

HFT ProvideYXFInfoHFT(HFTServer server, uint32_t requestedVersion, void*) {
  if (requestedVersion > YXF_INFO_TABLE_VERSION) return nullptr;
  if (gYXFInfoHFT == nullptr) CreateYXFInfoHFT(server);
  return gYXFInfoHFT;
}

void DestroyYXFInfoHFT(HFTServer, void*) {
  ZolvSupport_DestroyFunctionTable(std::exchange(gYXFInfoHFT, nullptr));
}

}  // namespace

ZSBool ExtensionExportYXFInfoHFT() {
  gYXFInfoHFT = nullptr;
  return RegisterTableServer(YXF_INFO_TABLE_NAME, ProvideYXFInfoHFT, DestroyYXFInfoHFT);
}

int32_t privYXFInfoGetLoadInfo() { return 0; }
