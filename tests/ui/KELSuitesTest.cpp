#include "ui/KELSuites.h"

#include "DialogTest.h"
#include "common/mdUtils.h"
#include "ui/CUITStatics.h"
#include "ui/StKELResourceContext.h"
#include "zolvane/keldialog.h"

namespace {

struct Suite {
  const char* name;
  HFT (*getter)();
};

#define SUITE(Prefix, name, version, variable, getter) {name, getter},
constexpr Suite kSuites[] = {ZOLV_DIALOG_SUITES(SUITE)};
static_assert(std::size(kSuites) == 39);

using KELSuites = DialogTest;

TEST_F(KELSuites, AreHeldOnceFromTheFirstUseUntilTheHostTerminates) {
  EXPECT_TRUE(KELUtils::IsKELAvailable());
  EXPECT_EQ(getUnixHostSuite(), nullptr);
  AcquireKELSuitesHelper2();
  for (const Suite& suite : kSuites) {
    EXPECT_EQ(host::SuiteReferences(suite.name), 1) << suite.name;
    EXPECT_EQ(suite.getter(), host::FindTable(suite.name, 0)) << suite.name;
  }

  host::TerminatePlugins();
  for (const Suite& suite : kSuites) {
    EXPECT_EQ(suite.getter(), nullptr) << suite.name;
    EXPECT_EQ(host::SuiteReferences(suite.name), 0) << suite.name;
  }
}

TEST_F(KELSuites, OneThatIsTooOldDoesNothingWhileTheOthersWork) {
  host::Offer("KEL Dialog Suite", 8);

  KELDialog_Show(dialog, false);
  EXPECT_TRUE(dialog->visible);
  EXPECT_EQ(KELDialog_GetBounds(dialog), ZSRect());
  EXPECT_NE(getKELItem(), nullptr);
}

TEST_F(KELSuites, AreNotAskedForAgainWhenThereWasNoBroker) {
  host::Withhold(SuiteBrokerTable::kName);
  host::Withhold("ZolvViewQuenlark");
  EXPECT_FALSE(KELUtils::IsKELAvailable());
  EXPECT_EQ(getKELDialog(), nullptr);

  host::Offer(SuiteBrokerTable::kName, 1);
  EXPECT_EQ(getKELDialog(), nullptr);
}

TEST_F(KELSuites, TheToolkitsConstantsAreFilledOnce) {
  FillUITConstants();
  EXPECT_NE(CUITVisualObject::Constants.classKey, 0U);
  EXPECT_NE(CUITItem::Constants.placementKey, 0U);

  const Raising fault(UITItem_GetConstants, kErrGeneral);
  EXPECT_EQ(Guarded([] { FillUITConstants(); }), kErrNone);
}

TEST_F(KELSuites, ResourceContextsNestAndFallBackToTheLanguageThenThePlugin) {
  int given = 0;
  int language = 0;
  mdSetLocaleDependentResourceHandle(nullptr);
  {
    const StKELResourceContext outer;
    EXPECT_EQ(ResourceAccess(), gHandle);
    mdSetLocaleDependentResourceHandle(&language);
    {
      const StKELResourceContext middle;
      EXPECT_EQ(ResourceAccess(), &language);
      const StKELResourceContext inner(&given);
      EXPECT_EQ(ResourceAccess(), &given);
    }
    EXPECT_EQ(ResourceAccess(), gHandle);
  }
  EXPECT_EQ(ResourceAccess(), nullptr);
}

}  // namespace
