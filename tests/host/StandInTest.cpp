// The other tests lean on the stand-in's strictness and on its idle time.
#include <glib.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/Folders.h"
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

struct Name {
  std::string section;
  std::string key;
};

// The error that `write` raises, or `kErrNone`.
ZSErrorCode Refusal(const std::function<void()>& write) {
  try {
    write();
  } catch (const host::Raised& raised) {
    return raised.error;
  }
  return kErrNone;
}

// Each group with its keys and their values, as GLib reads the file at the next start.
std::map<std::string, std::map<std::string, std::string>> Reloaded(
    const std::filesystem::path& path) {
  GKeyFile* file = g_key_file_new();
  GError* failure = nullptr;
  EXPECT_TRUE(g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_KEEP_COMMENTS, &failure))
      << (failure != nullptr ? failure->message : "");
  if (failure != nullptr) g_error_free(failure);
  std::map<std::string, std::map<std::string, std::string>> groups;
  gchar** const names = g_key_file_get_groups(file, nullptr);
  for (gchar** group = names; *group != nullptr; ++group) {
    gchar** const keys = g_key_file_get_keys(file, *group, nullptr, nullptr);
    for (gchar** key = keys; *key != nullptr; ++key) {
      gchar* const value = g_key_file_get_value(file, *group, *key, nullptr);
      groups[*group][*key] = value;
      g_free(value);
    }
    g_strfreev(keys);
  }
  g_strfreev(names);
  g_key_file_free(file);
  return groups;
}

TEST_F(StandInTest, ANameThatTheFileCannotHoldIsRefusedAndCostsNoOtherSetting) {
  g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_FATAL_MASK | G_LOG_LEVEL_CRITICAL));
  host::SetPreferenceInt("First", "k", 1);

  const std::vector<Name> unfit = {{"", "k"},          {"a]b", "k"},    {"[x", "k"},
                                   {"tab\t", "k"},     {"\x7F", "k"},   {"A", ""},
                                   {"A", "line\nend"}, {"A", "#k"},     {"A", "a[b]"},
                                   {"A", "a[C]"},      {"A", "[k]"},    {"A", "a=b"},
                                   {"A", " lead"},     {"A", "trail "}, {"A", "\ttab"},
                                   {"A", "tab\t"},     {"A", "cr\r"},   {"A", "\fform"},
                                   {"A", "a []"},      {"A", "a[]b"},   {"First", "Encoding"}};
  for (const Name& name : unfit) {
    const char* const section = name.section.c_str();
    const char* const key = name.key.c_str();
    SCOPED_TRACE(testing::PrintToString(name.section) + " " + testing::PrintToString(name.key));
    EXPECT_EQ(Refusal([&] { host::SetPreferenceInt(section, key, 2); }), kErrBadArgument);
    EXPECT_EQ(Refusal([&] { host::SetPreferenceString(section, key, "v"); }), kErrBadArgument);
    EXPECT_EQ(host::PreferenceInt(section, key, 7), 7);
  }

  // Names that look alike but are held as they stand.
  const std::vector<Name> fit = {
      {"A", "in side"},     {"A", "k#"},       {"A", ";k"},       {"A", "a[]"},   {"A", "mid\tdle"},
      {"A", "caf\xC3\xA9"}, {"A", "Encoding"}, {" spaced ", "k"}, {"#hash", "k"}, {"caf\xE9", "k"}};
  std::map<std::string, std::map<std::string, std::string>> expected = {
      {"First", {{"k", "1"}, {"Encoding", "utf-8"}}}};
  for (const auto& [section, key] : fit) {
    host::SetPreferenceInt(section.c_str(), key.c_str(), 2);
    expected[section][key] = "2";
  }
  host::SetPreferenceString("First", "Encoding", "utf-8");
  ASSERT_EQ(host::SavePreferences(), std::nullopt);
  EXPECT_EQ(Reloaded(host::UserFolder() / "preferences.ini"), expected);
}

}  // namespace
