/*
 * Checks what a host gets from the module: its tables by name and version, a table built anew
 * after its destruction, and the symbols that the library exports.
 */
#include <iterator>
#include <set>
#include <sstream>

#include "support/ChildProcess.h"
#include "support/ModuleTest.h"

namespace {

using LoadingTest = ModuleTest;

TEST_F(LoadingTest, ServesEachTableUpToItsVersion) {
  // 0x70500 is the last version served for this table, so one more gives null.
  EXPECT_EQ(host::FindTable("Netrova", 0x10000), host::FindTable("Netrova", 0x70500));
  EXPECT_EQ(host::FindTable("Netrova", 0x70501), nullptr);
  EXPECT_EQ(host::FindTable("YXFInfo", 0x10001), nullptr);

  const auto* info = reinterpret_cast<const YXFInfoTable*>(host::FindTable("YXFInfo", 0x10000));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetLoadInfo(), 0);
}

TEST_F(LoadingTest, BuildsTheTableAgainAfterItWasDestroyed) {
  host::DestroyServedTables();
  // The first lookup meets the failed allocation and gives null; the second must not be held back
  // by it.
  host::FailAllocation(1);
  EXPECT_EQ(client::FindNetrova(), nullptr);
  ASSERT_NE(client::FindNetrova(), nullptr);
  client::FindNetrova()->IdleProc(nullptr);
}

TEST_F(LoadingTest, TheModuleExportsItsEntriesAndItsResourcesAndNothingElse) {
  ChildProcess nm({"nm", "--dynamic", "--defined-only", "--just-symbols",
                   host::ProgramFolder() / "netrova.so"});
  ASSERT_EQ(nm.Wait(), 0) << nm.Errors();
  std::istringstream lines(nm.Output());
  using Names = std::set<std::string>;
  // Sets compare without regard to the order in which nm lists the names.
  EXPECT_EQ(Names(std::istream_iterator<std::string>(lines), {}),
            (Names{"main", "PISetupSDK", "_localFindResource", "_localLoadResource",
                   "_localSizeOfResource", "_enumResourcesInType", "_RefValue00000005",
                   "_RefValue00000006", "_RefValue00000008"}));
}

}  // namespace
