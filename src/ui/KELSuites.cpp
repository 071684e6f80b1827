#include "ui/KELSuites.h"

#include "common/PIMain.h"
#include "ui/CZolvKELDialog.h"
#include "zolvane/quenlark.h"
#include "zolvane/unix.h"
#include "zolvane/userinterface.h"

namespace {

constexpr uint32_t kFirstVersionWithSuites = 0x50000;

struct SuiteInfo {
  const char* name;
  HFT* variable;
  uint32_t version;
  bool acquired = false;
};

#define SUITE_INFO(Prefix, name, version, variable, getter) {name, &variable, version},
SuiteInfo g_SuitesInfoArray[] = {ZOLV_DIALOG_SUITES(SUITE_INFO)};
#undef SUITE_INFO

HFT AcquiredOnDemand(const HFT& variable) {
  if (variable == nullptr) CZolvKELDialog::AcquireKELSuites();
  return variable;
}

}  // namespace

#define DEFINE_SUITE(Prefix, name, version, variable, getter) \
  HFT variable;                                               \
  HFT getter() { return AcquiredOnDemand(variable); }
ZOLV_DIALOG_SUITES(DEFINE_SUITE)
#undef DEFINE_SUITE

HFT getUnixHostSuite() { return AcquiredOnDemand(sUnixHostSuite); }

void CZolvKELDialog::AcquireKELSuites() {
  if (gKELSuitesAcquired) return;
  ZolvViewUserInterface_BeginSuiteAcquisition();
  AcquireKELSuitesHelper();
  gKELSuitesAcquired = true;
  ZolvView_RegisterNotification(ZVNotification::AppWillTerminate, gExtensionID,
                                AppWillTerminateExtensions, nullptr);
  ZolvViewUserInterface_EndSuiteAcquisition();
}

void CZolvKELDialog::AcquireKELSuitesHelper() {
  if (ZolvViewQuenlark_GetSuiteBroker() == nullptr) return;
  for (SuiteInfo& suite : g_SuitesInfoArray) {
    if (suite.acquired) continue;
    SuiteBroker_AcquireSuite(suite.name, suite.version, suite.variable);
    suite.acquired = *suite.variable != nullptr;
  }
}

void AcquireKELSuitesHelper2() { CZolvKELDialog::AcquireKELSuites(); }

void AppWillTerminateExtensions(void*) {
  if (!CZolvKELDialog::gKELSuitesAcquired || ZolvViewQuenlark_GetSuiteBroker() == nullptr) return;
  for (SuiteInfo& suite : g_SuitesInfoArray) {
    if (!suite.acquired) continue;
    SuiteBroker_ReleaseSuite(suite.name, suite.version);
    *suite.variable = nullptr;
    suite.acquired = false;
  }
  sUnixHostSuite = nullptr;
}

bool KELUtils::IsKELAvailable() {
  const ZSAtom name = Core_AtomFromString(ZolvViewQuenlarkTable::kName);
  return Core_GetFunctionTable(name, kFirstVersionWithSuites) != nullptr;
}
