// The preferences file as a user's folder may hold it: behind links that cannot be looked up, with
// rights that its owner lacks, with an access list, or of another user's. Root runs these tests,
// and acts as other users to meet the rights that they have.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/Folders.h"
#include "host/Preferences.h"
#include "support/ChildProcess.h"
#include "support/HostTest.h"
#include "support/Users.h"

namespace {

using testing::HasSubstr;
using testing::Optional;

struct stat StatusOf(const std::filesystem::path& path) {
  struct stat status = {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status;
}

mode_t PermissionsOf(const std::filesystem::path& path) { return StatusOf(path).st_mode & ~S_IFMT; }

void RunOn(Command command, const std::filesystem::path& path) {
  command.push_back(path);
  ChildProcess tool(command);
  EXPECT_EQ(tool.Wait(), 0) << command.front() << ": " << tool.Errors();
}

// The access list of a file, as getfacl shows it, with the rights that the mask leaves.
std::string AccessListOf(const std::filesystem::path& path) {
  ChildProcess tool({"getfacl", "--omit-header", "--absolute-names", path});
  EXPECT_EQ(tool.Wait(), 0) << tool.Errors();
  return tool.Output();
}

bool MayRead(User user, const std::filesystem::path& path) {
  const ActingAs acting(user);
  return Descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC)).Get() >= 0;
}

// The user's folder belongs to nobody, whom the test's folder lets through. Giving files away and
// acting as other users needs root, which every test of this fixture, and of those made from it,
// gets from its first base.
class PreferencesFileTest : private RunsAsRoot, public HostTest {
 protected:
  PreferencesFileTest() {
    Require(chmod(folder.c_str(), S_IRWXU | S_IXGRP | S_IXOTH), "chmod");
    create_directories(host::UserFolder());
    GiveTo(nobody, host::UserFolder());
  }

  static void GiveTo(User user, const std::filesystem::path& path) {
    Require(chown(path.c_str(), user.id, user.group), "chown");
  }

  // Reads the preferences as `user`, and answers what was said about them.
  static std::string LoadAs(User user) {
    const ActingAs acting(user);
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::PreferenceInt("A", "port", 7), 7);
    return testing::internal::GetCapturedStderr();
  }

  static std::optional<std::string> SaveAs(User user) {
    const ActingAs acting(user);
    return host::SavePreferences();
  }

  const User nobody = Nobody();
  const std::filesystem::path file = host::UserFolder() / "preferences.ini";
};

class UnreadableFileTest : public PreferencesFileTest,
                           public testing::WithParamInterface<mode_t> {};

TEST_P(UnreadableFileTest, IsSavedSoThatItsOwnerCanReadIt) {
  const std::string old = "[A]\nport=1\n";
  WriteFile("netrova-host/preferences.ini", old);
  GiveTo(nobody, file);
  Require(chmod(file.c_str(), GetParam()), "chmod");

  EXPECT_THAT(LoadAs(nobody), HasSubstr("cannot be read: Permission denied"));
  host::SetPreferenceInt("A", "port", 2);
  ASSERT_EQ(SaveAs(nobody), std::nullopt);
  EXPECT_EQ(PermissionsOf(file), GetParam() | S_IRUSR | S_IWUSR) << std::oct << PermissionsOf(file);
  EXPECT_EQ(ReadFile(file.string() + ".damaged"), old);
  const ActingAs acting(nobody);
  EXPECT_EQ(ReadFile(file), "[A]\nport=2\n");
}

INSTANTIATE_TEST_SUITE_P(Modes, UnreadableFileTest, testing::Values(0000, 0200, 0204),
                         [](const testing::TestParamInfo<mode_t>& info) {
                           std::ostringstream name;
                           name << "Mode" << std::oct << std::setfill('0') << std::setw(4)
                                << info.param;
                           return name.str();
                         });

struct Listed {
  const char* what;
  mode_t mode;
  Command fileList;    // What setfacl sets on the file.
  Command folderList;  // What it sets on the user's folder, once the file is there.
  bool nobodyReads;
  bool groupReads;
};

TEST_F(PreferencesFileTest, ASaveKeepsTheAccessListOfTheFileAndGivesItNoOther) {
  constexpr uid_t kStranger = 4242;
  const User member = {kStranger, getegid()};  // Of the group that owns the file.
  const std::vector<Listed> cases = {
      {"a list that names a user", 0600, {"setfacl", "-m", "user:nobody:r"}, {}, true, false},
      {"no list, in a folder whose default list names a user",
       0640,
       {},
       {"setfacl", "-d", "-m", "user:nobody:rw"},
       false,
       true}};
  EXPECT_EQ(host::PreferenceInt("A", "n", -1), -1);  // Read while there is no file.
  for (int number = 0; const Listed& listed : cases) {
    SCOPED_TRACE(listed.what);
    remove(file);
    RunOn({"setfacl", "--remove-all", "--remove-default"}, host::UserFolder());
    WriteFile("netrova-host/preferences.ini", "[Old]\nk=1\n");
    Require(chmod(file.c_str(), listed.mode), "chmod");
    if (!listed.fileList.empty()) RunOn(listed.fileList, file);
    if (!listed.folderList.empty()) RunOn(listed.folderList, host::UserFolder());
    const std::string list = AccessListOf(file);
    const mode_t mode = PermissionsOf(file);
    ASSERT_EQ(MayRead(nobody, file), listed.nobodyReads);
    ASSERT_EQ(MayRead(member, file), listed.groupReads);

    host::SetPreferenceInt("A", "n", ++number);
    ASSERT_EQ(host::SavePreferences(), std::nullopt);
    EXPECT_EQ(AccessListOf(file), list);
    EXPECT_EQ(PermissionsOf(file), mode);
    EXPECT_EQ(MayRead(nobody, file), listed.nobodyReads);
    EXPECT_EQ(MayRead(member, file), listed.groupReads);
  }
}

struct Owned {
  const char* what;
  User before;
  mode_t mode;
  User saver;
  User after;
};

TEST_F(PreferencesFileTest, ASaveKeepsTheOwnerAndGroupOfTheFileWhereItMay) {
  const User root = {geteuid(), getegid()};
  const std::vector<Owned> cases = {
      {"a file of another user's, saved by root", nobody, 0600, root, nobody},
      {"a file of root's in another group",
       {root.id, nobody.group},
       0640,
       root,
       {root.id, nobody.group}},
      {"a file that the saver may not give away", root, 0644, nobody, nobody}};
  EXPECT_EQ(host::PreferenceInt("A", "n", -1), -1);  // Read while there is no file.
  for (int number = 0; const Owned& owned : cases) {
    SCOPED_TRACE(owned.what);
    WriteFile("netrova-host/preferences.ini", "[Old]\nk=1\n");
    GiveTo(owned.before, file);
    Require(chmod(file.c_str(), owned.mode), "chmod");

    host::SetPreferenceInt("A", "n", ++number);
    ASSERT_EQ(SaveAs(owned.saver), std::nullopt);
    const struct stat status = StatusOf(file);
    EXPECT_EQ(status.st_uid, owned.after.id);
    EXPECT_EQ(status.st_gid, owned.after.group);
    const ActingAs owner(owned.after);
    EXPECT_EQ(ReadFile(file), "[A]\nn=" + std::to_string(number) + "\n");
  }
}

struct Link {
  std::filesystem::path name;
  std::filesystem::path target;
};

struct Unfindable {
  const char* what;
  std::vector<Link> links;  // In the test's folder.
  const char* reason;
};

void PrintTo(const Unfindable& unfindable, std::ostream* stream) { *stream << unfindable.what; }

class UnfindableFileTest : public PreferencesFileTest,
                           public testing::WithParamInterface<Unfindable> {};

TEST_P(UnfindableFileTest, GivesTheDefaultsAndAWarningOfItsOwnAndFailsTheSave) {
  const std::filesystem::path locked = WriteFile("locked/preferences.ini", "[A]\nport=1\n");
  Require(chmod(locked.parent_path().c_str(), S_IRWXU), "chmod");
  for (const Link& link : GetParam().links) create_symlink(link.target, folder / link.name);
  const std::string reason = GetParam().reason;

  EXPECT_THAT(LoadAs(nobody),
              testing::MatchesRegex("netrova-host: warning: [^\n]+ cannot be read: " + reason +
                                    "; using the default preferences\n"));
  host::SetPreferenceInt("A", "port", 2);
  EXPECT_THAT(SaveAs(nobody), Optional(HasSubstr(reason)));
  EXPECT_TRUE(is_symlink(file));
  EXPECT_EQ(ReadFile(locked), "[A]\nport=1\n");
}

INSTANTIATE_TEST_SUITE_P(
    Links, UnfindableFileTest,
    testing::Values(Unfindable{"IntoAFolderThatTheUserCannotSearch",
                               {{"netrova-host/preferences.ini", "../locked/preferences.ini"}},
                               "Permission denied"},
                    Unfindable{"ThroughAFolderLinkThatGoesRound",
                               {{"netrova-host/preferences.ini", "round/preferences.ini"},
                                {"netrova-host/round", "round"}},
                               "Too many levels of symbolic links"}),
    [](const testing::TestParamInfo<Unfindable>& info) { return info.param.what; });

}  // namespace
