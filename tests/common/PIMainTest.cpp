/*
 * Drives the plug-in's entry point through the agreement on a version and the import of the host's
 * function tables, while the test host withholds tables or offers old ones. The globals show how
 * far an import came.
 */
#include "common/PIMain.h"

#include "host/Tables.h"
#include "support/PluginTest.h"

namespace {

using PIMainTest = HostTest;

TEST_F(PIMainTest, AgreesOnTheOlderVersionAndSetsUpOnlyItsOwn) {
  int module = 0;
  const PIHostData hostData = {&module};
  uint32_t agreed = 0;
  PISetupProc setUp = nullptr;
  // Compared as a signed number, 0x80000000 would be negative and pass for the older version.
  ASSERT_TRUE(PIMain(0x80000000, &agreed, &setUp, &hostData));
  EXPECT_EQ(agreed, 0x20000U);
  EXPECT_EQ(gHandle, &module);

  ASSERT_TRUE(PIMain(0x10000, &agreed, &setUp, &hostData));
  EXPECT_EQ(agreed, 0x10000U);
  PISetupData data = {agreed, nullptr, host::FindTable("Core", 0), nullptr};
  EXPECT_FALSE(setUp(agreed, &data));
  // The data still carries 0x10000, so the right argument alone is not enough.
  EXPECT_FALSE(setUp(0x20000, &data));
  EXPECT_EQ(gCoreHFT, nullptr);
}

TEST_F(PIMainTest, StopsAtTheFirstMissingTable) {
  host::Withhold("ZSExtra");
  EXPECT_EQ(StartLinkedPlugin(), "the set-up failed");
  // Tables are imported in order: this one comes before the missing table and stays, the last one
  // comes after it and is never asked for.
  EXPECT_NE(gUnixHFT, nullptr);
  EXPECT_EQ(gUnixVersion, 0x80070005U);
  EXPECT_EQ(gZolvViewQuenlarkHFT, nullptr);
}

TEST_F(PIMainTest, AnOldHostIsAskedForEachVersionInTurn) {
  host::Offer("ZolvSupport", 0x50000);
  host::Offer("Qob", 0x20003);
  EXPECT_EQ(StartLinkedPlugin(), "the set-up failed");
  EXPECT_EQ(gZolvSupportVersion, 0x50000U);
  EXPECT_EQ(gQobVersion, 0x20003U);
  EXPECT_EQ(gPDModelVersion, 0x50001U);
  EXPECT_EQ(gPDFEditWriteHFT, nullptr);  // Its minimum is above every version that is tried.
}

TEST_F(PIMainTest, KeepsATableWhoseVersionTheHostCannotTell) {
  host::Offer("Qob", 0x40000);
  ASSERT_EQ(StartLinkedPlugin(), std::nullopt);
  host::Replace(ZolvSupport_GetFunctionTableVersion, [](HFT) { return kUnknownTableVersion; });

  uint32_t version = 0;
  HFT table = nullptr;
  EXPECT_TRUE(GetRequestedHFT("ZSExtra", 0x60000, &version, &table));
  EXPECT_EQ(version, 0x50001U);
  EXPECT_TRUE(GetRequestedHFT("Qob", 0x20002, &version, &table));
  EXPECT_EQ(version, 0x40000U);
  EXPECT_FALSE(GetRequestedHFT("Absent", 0x20002, &version, &table));
  // The table was set by the call before, so a failure has to clear it.
  EXPECT_EQ(table, nullptr);
}

}  // namespace
