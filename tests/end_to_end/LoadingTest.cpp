#include "support/ModuleTest.h"

namespace {

using LoadingTest = ModuleTest;

TEST_F(LoadingTest, ServesEachTableUpToItsVersion) {
  EXPECT_EQ(host::FindTable("Netrova", 0x10000), host::FindTable("Netrova", 0x70500));
  EXPECT_EQ(host::FindTable("Netrova", 0x70501), nullptr);
  EXPECT_EQ(host::FindTable("YXFInfo", 0x10001), nullptr);

  const auto* info = reinterpret_cast<const YXFInfoTable*>(host::FindTable("YXFInfo", 0x10000));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetLoadInfo(), 0);
}

TEST_F(LoadingTest, BuildsTheTableAgainAfterItWasDestroyed) {
  host::DestroyServedTables();
  host::FailAllocation(1);
  EXPECT_EQ(client::FindNetrova(), nullptr);
  ASSERT_NE(client::FindNetrova(), nullptr);
  client::FindNetrova()->IdleProc(nullptr);
}

}  // namespace
