#include <utility>

#include "common/miURLUtils.h"
#include "service/ParsDate.h"
#include "service/TableServer.h"
#include "service/YXFPI.h"

namespace {

constexpr NetrovaTable exportHFTProcs = [] {
  NetrovaTable table = {};
  table.IdleProc = imp_YXFIdleProc;
  table.CanonicalizeUrl = miCanonicalizeUrl;
  table.CompareUrl = miCompareUrl;
  table.CombineUrl = miCombineUrl;
  table.CrackUrl = miCrackUrl;
  table.DateTimeStringToZSTimeRec = DateTimeStringToZSTimeRec;
  table.ZSTimeRecToRFC1123 = ZSTimeRecToRFC1123;
  return table;
}();

HFT gNetrovaHFT;

void CreateNetrovaHFT(HFTServer server) {
  gNetrovaHFT = NewExportedTable(server, ProceduresOf(exportHFTProcs));
}

HFT ProvideNetrovaHFT(HFTServer server, uint32_t requestedVersion, void*) {
  if (requestedVersion > NETROVA_TABLE_VERSION) return nullptr;
  if (gNetrovaHFT == nullptr) CreateNetrovaHFT(server);
  return gNetrovaHFT;
}

void DestroyNetrovaHFT(HFTServer, void*) {
  ZolvSupport_DestroyFunctionTable(std::exchange(gNetrovaHFT, nullptr));
}

}  // namespace

bool ExportNetrovaHFT() {
  gNetrovaHFT = nullptr;
  return RegisterTableServer(NETROVA_TABLE_NAME, ProvideNetrovaHFT, DestroyNetrovaHFT);
}

const NetrovaTable& Netrova() {
  if (gNetrovaHFT == nullptr) return exportHFTProcs;
  return *reinterpret_cast<const NetrovaTable*>(gNetrovaHFT);
}
