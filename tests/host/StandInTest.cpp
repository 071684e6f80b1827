// The other tests lean on the stand-in's strictness and on its idle time.
#include <glib.h>

#include <algorithm>

#include "host/Idle.h"
#include "host/Preferences.h"
#include "host/Tables.h"
#include "host/client/Tables.h"
#include "support/HostTest.h"
#include "zolvane/view.h"

using namespace std::chrono_literals;

HFT gZolvViewHFT;

namespace {

class StandInTest : public HostTest {
 protected:
  StandInTest() {
    client::ImportTables(host::FindTable("Core", 0));
    gZolvViewHFT = host::FindTable("ZolvView", 0);
  }
};

TEST_F(StandInTest, AbortsAtABreachOfItsRules) {
  void* block = ZolvSupport_AllocateMemory(1);
  EXPECT_EQ(host::Leaks(), "1 block");
  ZolvSupport_FreeMemory(block);
  EXPECT_DEATH(ZolvSupport_FreeMemory(block), "block that is not live");
  EXPECT_DEATH(Core_PopExceptionFrame(), "never pushed");
  EXPECT_DEATH(Core_RaiseError(kErrGeneral), "outside every exception frame");
  EXPECT_DEATH(host::CallPlugin([] { Core_PushExceptionFrame(nullptr, nullptr); }), "balance");
  EXPECT_DEATH(gCoreHFT[100](), "empty slot 100");
}

TEST_F(StandInTest, IdleProceduresRunAtOnceAndAfterEventsAndOtherwiseWait) {
  int calls = 0;
  const ZVIdleProc count = [](void* data) { ++*static_cast<int*>(data); };
  const uint32_t minute = 3600;
  ZolvView_RegisterIdleProc(count, &calls, minute);
  EXPECT_TRUE(host::RunUntil([&] { return calls > 0; }, 5s));

  host::RunUntil([] { return false; }, 200ms);
  EXPECT_LT(calls, 6);

  g_timeout_add(
      100, [](gpointer data) { return *static_cast<int*>(data) = 0; }, &calls);
  ASSERT_TRUE(host::RunUntil([&] { return calls == 0; }, 5s));
  EXPECT_TRUE(host::RunUntil([&] { return calls > 0; }, 5s));
}

TEST_F(StandInTest, DamagedPreferencesGiveTheDefaultsAndOneWarningAndAreKept) {
  const std::string damaged = "[A]\nport=1\n\x01 no key here\n";
  const auto file = WriteFile("netrova-host/preferences.ini", damaged);
  const auto taken = WriteFile("netrova-host/preferences.ini.damaged", "kept earlier");
  testing::internal::CaptureStderr();
  EXPECT_EQ(host::PreferenceInt("A", "port", 7), 7);
  EXPECT_EQ(host::PreferenceString("A", "name"), std::nullopt);
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::ranges::count(warnings, '\n'), 1);
  const std::filesystem::path kept = taken.string() + ".1";
  EXPECT_NE(warnings.find(kept.native()), std::string::npos) << warnings;

  // Saving replaces the file instead of writing into it, so a reader never sees half of one.
  std::filesystem::create_hard_link(file, folder / "before");
  host::SetPreferenceString("A", "name", " caf\xE9\n");
  ASSERT_EQ(host::SavePreferences(), std::nullopt);
  EXPECT_EQ(host::PreferenceString("A", "name"), " caf\xE9\n");
  EXPECT_EQ(ReadFile(file), "[A]\nname=%20caf%E9%0A\n");
  EXPECT_EQ(ReadFile(folder / "before"), damaged);
  EXPECT_EQ(ReadFile(kept), damaged);
  EXPECT_EQ(ReadFile(taken), "kept earlier");

  host::SetPreferenceInt("A", "port", 2);
  ASSERT_EQ(host::SavePreferences(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(taken.string() + ".2"));
}

}  // namespace
