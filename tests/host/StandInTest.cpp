// The other tests lean on the stand-in's strictness and on its idle time.
#include <glib.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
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

// StandInTest's constructor sets this before each test body. It stands outside the unnamed
// namespace, so it has external linkage.
HFT gZolvViewHFT;

namespace {

class StandInTest : public HostTest {
 protected:
  StandInTest() {
    client::ImportTables(host::FindTable("Core", 0));
    gZolvViewHFT = host::FindTable("ZolvView", 0);
  }
};

// EXPECT_DEATH runs its statement in a child process. The second free therefore happens only in
// the child, and the state of this process is the same for the next check.
TEST_F(StandInTest, AbortsAtABreachOfItsRules) {
  void* block = ZolvSupport_AllocateMemory(1);
  EXPECT_EQ(host::Leaks(), "1 block");
  ZolvSupport_FreeMemory(block);
  EXPECT_DEATH(ZolvSupport_FreeMemory(block), "block that is not live");
  EXPECT_DEATH(Core_PopExceptionFrame(), "never pushed");
  EXPECT_DEATH(Core_RaiseError(kErrGeneral), "outside every exception frame");
  // The lambda returns with its exception frame still pushed, which is the imbalance that
  // CallPlugin has to notice.
  EXPECT_DEATH(host::CallPlugin([] { Core_PushExceptionFrame(nullptr, nullptr); }), "balance");
  EXPECT_DEATH(gCoreHFT[100](), "empty slot 100");
}

TEST_F(StandInTest, IdleProceduresRunAtOnceAndAfterEventsAndOtherwiseWait) {
  int calls = 0;
  const ZVIdleProc count = [](void* data) { ++*static_cast<int*>(data); };
  // The period counts sixtieths of a second: 3600 / 60 = 60 s. That is far longer than the waits
  // of 5 s below, so no call seen here can come from the period running out.
  const uint32_t minute = 3600;
  ZolvView_RegisterIdleProc(count, &calls, minute);
  EXPECT_TRUE(host::RunUntil([&] { return calls > 0; }, 5s));

  // The condition is never true, so this runs the loop for the full 200 ms. The limit of 6 leaves
  // room for a few events but not for a call on every turn of the loop.
  host::RunUntil([] { return false; }, 200ms);
  EXPECT_LT(calls, 6);

  // The assignment yields 0, which GLib takes as the order to remove the source, so the timer
  // fires once. It is also the event after which the idle procedure has to run again.
  g_timeout_add(
      100, [](gpointer data) { return *static_cast<int*>(data) = 0; }, &calls);
  ASSERT_TRUE(host::RunUntil([&] { return calls == 0; }, 5s));
  EXPECT_TRUE(host::RunUntil([&] { return calls > 0; }, 5s));
}

TEST_F(StandInTest, DamagedPreferencesGiveTheDefaultsAndOneWarningAndAreKept) {
  const std::string damaged = "[A]\nport=1\n\x01 no key here\n";
  const auto file = WriteFile("netrova-host/preferences.ini", damaged);
  // The first name for the kept copy is already in use, so the copy has to go to ".damaged.1" and
  // leave this file alone.
  const auto taken = WriteFile("netrova-host/preferences.ini.damaged", "kept earlier");
  testing::internal::CaptureStderr();
  // The line "port=1" is well formed, yet the default is expected: one bad line discards the whole
  // file.
  EXPECT_EQ(host::PreferenceInt("A", "port", 7), 7);
  EXPECT_EQ(host::PreferenceString("A", "name"), std::nullopt);
  const std::string warnings = testing::internal::GetCapturedStderr();
  // Two lookups have been made, but only one line may be printed.
  EXPECT_EQ(std::ranges::count(warnings, '\n'), 1);
  const std::filesystem::path kept = taken.string() + ".1";
  EXPECT_NE(warnings.find(kept.native()), std::string::npos) << warnings;

  // Saving replaces the file instead of writing into it, so a reader never sees half of one.
  std::filesystem::create_hard_link(file, folder / "before");
  host::SetPreferenceString("A", "name", " caf\xE9\n");
  ASSERT_EQ(host::SavePreferences(), std::nullopt);
  EXPECT_EQ(host::PreferenceString("A", "name"), " caf\xE9\n");
  // Bytes that the format would lose or misread are written as % and two hex digits: the leading
  // space becomes %20, the lone byte E9 %E9 and the newline %0A. The old port is absent because
  // nothing of the damaged file was taken over.
  EXPECT_EQ(ReadFile(file), "[A]\nname=%20caf%E9%0A\n");
  // The hard link still names the old inode, so writing in place would have changed this text as
  // well.
  EXPECT_EQ(ReadFile(folder / "before"), damaged);
  EXPECT_EQ(ReadFile(kept), damaged);
  EXPECT_EQ(ReadFile(taken), "kept earlier");

  host::SetPreferenceInt("A", "port", 2);
  ASSERT_EQ(host::SavePreferences(), std::nullopt);
  // The second save finds a sound file and has nothing to keep. Another copy would have been named
  // ".damaged.2", as the two names before it are in use.
  EXPECT_FALSE(std::filesystem::exists(taken.string() + ".2"));
}

TEST_F(StandInTest, ADamagedFileBehindALinkIsKeptBesideItself) {
  const std::string damaged = "[A]\nport=1\ngarbage\n";
  const auto file = WriteFile("dotfiles/preferences.ini", damaged);
  const std::filesystem::path link = host::UserFolder() / "preferences.ini";
  create_directories(link.parent_path());
  // A relative target is resolved from the folder of the link, not from the working directory.
  create_symlink("../dotfiles/preferences.ini", link);
  testing::internal::CaptureStderr();
  EXPECT_EQ(host::PreferenceInt("A", "port", 7), 7);
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_THAT(warnings, testing::HasSubstr("/dotfiles/preferences.ini.damaged"));

  host::SetPreferenceInt("A", "port", 2);
  ASSERT_EQ(host::SavePreferences(), std::nullopt);
  EXPECT_EQ(ReadFile(file.string() + ".damaged"), damaged);
  EXPECT_EQ(ReadFile(file), "[A]\nport=2\n");
  // Renaming a new file over the link would have left a plain file here and the old text in the
  // dotfile, so the save has to replace the target instead.
  EXPECT_TRUE(is_symlink(link));
}

TEST_F(StandInTest, LinksThatGoRoundFailTheSaveAndStay) {
  const std::filesystem::path link = host::UserFolder() / "preferences.ini";
  create_directories(link.parent_path());
  // The link names itself, so resolving it never reaches a file and opening it fails.
  create_symlink("preferences.ini", link);
  testing::internal::CaptureStderr();
  EXPECT_EQ(host::PreferenceInt("A", "port", 7), 7);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("cannot be read"));

  host::SetPreferenceInt("A", "port", 2);
  // SavePreferences returns nothing on success and a message on failure. The message has to name
  // the path that the user can look at.
  EXPECT_THAT(host::SavePreferences(), testing::Optional(testing::HasSubstr(link.native())));
  EXPECT_EQ(read_symlink(link), "preferences.ini");
}

// The mode of the file that `path` names, from its inode: a test may run as root, who opens any
// file.
mode_t ModeOf(const std::filesystem::path& path) {
  // The word struct is needed because a function is called stat too.
  struct stat status = {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  // Takes off the bits for the kind of file: 0100600 for a regular file becomes 0600.
  return status.st_mode & ~S_IFMT;
}

// The name is relative to the test's folder. The target is stored in the link as it stands, so a
// relative one counts from the folder of the link.
struct Link {
  std::filesystem::path name;
  std::filesystem::path target;
};

// A save through `links` to `file`, both in the test's folder.
struct Landing {
  const char* what;
  std::vector<Link> links;
  std::filesystem::path file;
  std::optional<mode_t> before;  // The mode of the file there, if there is one.
  mode_t umask;
  // The mode expected after the save. An existing file keeps its mode and gains write permission
  // for its owner, whatever the umask: 0444 | 0200 = 0644, and 0640 stays 0640 under 077. A new
  // file gets 0666 without the bits of the umask: 0666 & ~027 = 0640.
  mode_t after;
};

TEST_F(StandInTest, ASaveKeepsTheModeOfTheFileAndSavesThroughLinks) {
  const std::filesystem::path preferences = "netrova-host/preferences.ini";
  const std::filesystem::path dotfile = "dotfiles/preferences.ini";
  const std::vector<Landing> landings = {
      {"a private file", {}, preferences, 0600, 022, 0600},
      {"a read-only file", {}, preferences, 0400, 022, 0600},
      {"a file that all may only read", {}, preferences, 0444, 022, 0644},
      {"a file for its group, under a stricter umask", {}, preferences, 0640, 077, 0640},
      {"no file", {}, preferences, std::nullopt, 027, 0640},
      {"a link to a file in another folder",
       {{preferences, "../dotfiles/preferences.ini"}},
       dotfile,
       0600,
       022,
       0600},
      {"an absolute link", {{preferences, folder / dotfile}}, dotfile, 0644, 077, 0644},
      {"a link to a link",
       {{preferences, "../dotfiles/link"}, {"dotfiles/link", "preferences.ini"}},
       dotfile,
       0600,
       022,
       0600},
      {"a link to no file",
       {{preferences, "../dotfiles/preferences.ini"}},
       dotfile,
       std::nullopt,
       027,
       0640}};
  // The settings are loaded here, so the [Old] group put on disk below never enters them, and each
  // save is expected to write n alone.
  EXPECT_EQ(host::PreferenceInt("A", "n", -1), -1);  // Read while there is no file.
  for (int number = 0; const Landing& landing : landings) {
    SCOPED_TRACE(landing.what);
    // Clears what the previous landing left, since neither a symbolic nor a hard link can be
    // created over an existing name. For a link, remove_all removes the link and not its target.
    for (const char* made : {"netrova-host", "dotfiles", "before"}) remove_all(folder / made);
    create_directories(folder / "netrova-host");
    create_directories(folder / "dotfiles");
    for (const Link& link : landing.links) create_symlink(link.target, folder / link.name);
    const std::filesystem::path file = folder / landing.file;
    if (landing.before) {
      WriteFile(landing.file, "[Old]\nk=1\n");
      // The umask does not apply to chmod, so the mode is exact even if the previous landing left
      // a strict mask in force.
      ASSERT_EQ(chmod(file.c_str(), *landing.before), 0);
      create_hard_link(file, folder / "before");
    }
    // The umask belongs to the whole process. It is set after the preparations so that the save is
    // the first to create a file under it.
    umask(landing.umask);

    // A new number for each landing, so text left from an earlier save cannot pass the check.
    host::SetPreferenceInt("A", "n", ++number);
    ASSERT_EQ(host::SavePreferences(), std::nullopt);
    EXPECT_EQ(ReadFile(file), "[A]\nn=" + std::to_string(number) + "\n");
    const mode_t mode = ModeOf(file);
    EXPECT_EQ(mode, landing.after) << std::oct << mode;
    for (const Link& link : landing.links) {
      // With an error code, read_symlink returns an empty path for something that is not a link
      // instead of throwing, and the check can report it.
      std::error_code notALink;
      EXPECT_EQ(read_symlink(folder / link.name, notALink), link.target) << notALink.message();
    }
    // The file was replaced in one step, not written into.
    if (landing.before) {
      EXPECT_EQ(ReadFile(folder / "before"), "[Old]\nk=1\n");
    }
  }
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
  // Only after the message has been printed, as it belongs to the error. A failed load is
  // recorded, and the function goes on with whatever groups the file object holds.
  if (failure != nullptr) g_error_free(failure);
  std::map<std::string, std::map<std::string, std::string>> groups;
  gchar** const names = g_key_file_get_groups(file, nullptr);
  // GLib ends both lists of names with a null pointer. The lists and each value belong to the
  // caller, who frees them.
  for (gchar** group = names; *group != nullptr; ++group) {
    gchar** const keys = g_key_file_get_keys(file, *group, nullptr, nullptr);
    for (gchar** key = keys; *key != nullptr; ++key) {
      // The raw value, without GLib's own unescaping, so the comparison sees what is in the file.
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
  // GLib reports a broken precondition as a critical message and carries on. Making these fatal
  // ends the test if an unfit name gets as far as GLib.
  g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_FATAL_MASK | G_LOG_LEVEL_CRITICAL));
  // Set before the others so that First opens the file. In the first group GLib takes the key
  // Encoding for the file's encoding and rejects a value other than UTF-8, so 2 and "v" are
  // refused there, while "utf-8" is accepted below and group A may use the key freely.
  host::SetPreferenceInt("First", "k", 1);

  // Written out, these would break the file or come back as something else: "a=b" with the value 2
  // reads as key "a" with value "b=2", " lead" loses its space, and "#k" becomes a comment.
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
    // Reading an unfit name raises nothing and gives the default, which also shows that neither
    // refused write left a value.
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
  // Whole maps are compared, so a lost setting, a changed name and an extra group all fail.
  EXPECT_EQ(Reloaded(host::UserFolder() / "preferences.ini"), expected);
}

}  // namespace
