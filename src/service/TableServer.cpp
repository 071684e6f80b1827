#include "service/TableServer.h"

#include "common/PIMain.h"

bool RegisterTableServer(const char* name, HFTProvideProc provide, HFTDestroyProc destroy) {
  return ZolvSupport_NewTableServer(name, NewCallback(provide), NewCallback(destroy), nullptr) !=
         nullptr;
}

HFT NewExportedTable(HFTServer server, std::span<const ZSProc> procedures) {
  const auto entryCount = static_cast<int32_t>(procedures.size() - 1);
  HFT table = ZolvSupport_NewFunctionTable(server, entryCount);
  if (table == nullptr) return nullptr;
  for (int32_t selector = 1; selector <= entryCount; ++selector) {
    ZolvSupport_ReplaceTableEntry(table, selector, NewCallback(procedures[selector]), 0);
  }
  return table;
}
