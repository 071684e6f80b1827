/*
 * Fills the two global tables that calls to the host go through, and looks up Netrova's table by
 * name and version.
 */
#include "host/client/Tables.h"

HFT gCoreHFT;
HFT gZolvSupportHFT;

namespace client {
namespace {

constexpr uint32_t kSupportVersion = 0x60000;

HFT FindTable(const char* name, uint32_t version) {
  return Core_GetFunctionTable(Core_AtomFromString(name), version);
}

}  // namespace

void ImportTables(HFT coreTable) {
  // Set first, because the lookup below goes through it.
  gCoreHFT = coreTable;
  gZolvSupportHFT = FindTable("ZolvSupport", kSupportVersion);
}

const NetrovaTable* FindNetrova() {
  return reinterpret_cast<const NetrovaTable*>(
      FindTable(NETROVA_TABLE_NAME, NETROVA_TABLE_VERSION));
}

}  // namespace client
