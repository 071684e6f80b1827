// The preferences file as a user's folder may hold it: behind links that cannot be looked up, with
// rights that its owner lacks, with an access list, or of another user's. Root runs these tests,
// and acts as other users to meet the rights that they have.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/FileReplacement.h"
#include "host/Folders.h"
#include "host/Preferences.h"
#include "support/ChildProcess.h"
#include "support/HostTest.h"
#include "support/Users.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Optional;

constexpr uid_t kStranger = 4242;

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

// The names in a folder, in order.
std::vector<std::string> EntriesOf(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename());
  }
  std::ranges::sort(names);
  return names;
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

struct Regrouped {
  const char* what;
  bool setgidFolder;  // Of a group of its own, which the new file then gets.
  Command fileList;   // What setfacl sets on the file, once it is in a group that the saver is not.
  std::string listAfter;
};

// The new file's group cannot be the old one's, so whoever is in the group that it gets instead is
// no one whom the old file let in. Users and groups that a list names keep what it grants them.
TEST_F(PreferencesFileTest, AGroupThatCannotBeKeptGetsNoRights) {
  constexpr gid_t kOldGroup = 4243;
  constexpr gid_t kFolderGroup = 4244;
  const User named = {kStranger, kOldGroup + 10};
  const std::string noList = "user::rw-\ngroup::---\nother::---\n\n";
  const std::string namedReads = "user::rw-\nuser:4242:r--\ngroup::---\nmask::r--\nother::---\n\n";
  const std::vector<Regrouped> cases = {
      {"the saver's own group", false, {}, noList},
      {"a setgid folder's group", true, {}, noList},
      {"the saver's own group, with a list", false, {"setfacl", "-m", "user:4242:r"}, namedReads},
      {"a setgid folder's group, with a list", true, {"setfacl", "-m", "user:4242:r"}, namedReads}};
  EXPECT_EQ(host::PreferenceInt("A", "n", -1), -1);  // Read while there is no file.
  for (int number = 0; const Regrouped& regrouped : cases) {
    SCOPED_TRACE(regrouped.what);
    const gid_t group = regrouped.setgidFolder ? kFolderGroup : nobody.group;
    Require(chown(host::UserFolder().c_str(), nobody.id, group), "chown");
    Require(chmod(host::UserFolder().c_str(), (regrouped.setgidFolder ? S_ISGID : 0) | 0755),
            "chmod");
    remove(file);
    WriteFile("netrova-host/preferences.ini", "[Old]\nk=1\n");
    GiveTo({nobody.id, kOldGroup}, file);
    Require(chmod(file.c_str(), 0640), "chmod");
    if (!regrouped.fileList.empty()) RunOn(regrouped.fileList, file);

    host::SetPreferenceInt("A", "n", ++number);
    ASSERT_EQ(SaveAs(nobody), std::nullopt);
    const struct stat status = StatusOf(file);
    EXPECT_EQ(status.st_uid, nobody.id);
    EXPECT_EQ(status.st_gid, group);
    EXPECT_EQ(AccessListOf(file), regrouped.listAfter);
    EXPECT_FALSE(MayRead({kStranger + 1, group}, file));
    EXPECT_EQ(MayRead(named, file), !regrouped.fileList.empty());
    const ActingAs owner(nobody);
    EXPECT_EQ(ReadFile(file), "[A]\nn=" + std::to_string(number) + "\n");
  }
}

// Root saves in the user's folder, whose name the user points to a folder of root's while the save
// is under way.
TEST_F(PreferencesFileTest, AFolderSwappedDuringASaveGetsNothingFromIt) {
  const std::filesystem::path roots = WriteFile("roots/preferences.ini", "[Root]\nk=1\n");
  Require(chmod(roots.parent_path().c_str(), S_IRWXU), "chmod");
  WriteFile("netrova-host/preferences.ini", "[Old]\nk=1\n");
  GiveTo(nobody, file);
  EXPECT_EQ(host::PreferenceInt("A", "n", -1), -1);
  const std::filesystem::path moved = folder / "moved";
  host::RunBeforeNewFile([&] {
    rename(host::UserFolder(), moved);
    create_directory_symlink("roots", host::UserFolder());
  });

  host::SetPreferenceInt("A", "n", 1);
  const std::optional<std::string> failure = host::SavePreferences();
  host::RunBeforeNewFile({});
  EXPECT_EQ(failure, std::nullopt);
  EXPECT_THAT(EntriesOf(roots.parent_path()), ElementsAre("preferences.ini"));
  EXPECT_EQ(ReadFile(roots), "[Root]\nk=1\n");
  EXPECT_EQ(StatusOf(roots).st_uid, geteuid());
  EXPECT_THAT(EntriesOf(moved), ElementsAre("preferences.ini"));
  EXPECT_EQ(ReadFile(moved / "preferences.ini"), "[Old]\nk=1\n\n[A]\nn=1\n");
  EXPECT_EQ(StatusOf(moved / "preferences.ini").st_uid, nobody.id);
}

void MakeDevice(const std::filesystem::path& path) {
  Require(mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), "mknod");
}

void MakeFifo(const std::filesystem::path& path) { Require(mkfifo(path.c_str(), 0666), "mkfifo"); }

void MakeSocket(const std::filesystem::path& path) {
  const Descriptor socket(Require(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket"));
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.native().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  Require(bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), "bind");
}

void MakeFolder(const std::filesystem::path& path) { create_directory(path); }

struct NotRegular {
  const char* what;
  void (*make)(const std::filesystem::path&);
  bool behindALink;  // Made in the test's folder, and named by preferences.ini.
  bool byAnotherUser;
};

void PrintTo(const NotRegular& notRegular, std::ostream* stream) { *stream << notRegular.what; }

class NotRegularFileTest : public PreferencesFileTest,
                           public testing::WithParamInterface<NotRegular> {};

// The device stands in for the null device, which users link the file to so that nothing is kept.
TEST_P(NotRegularFileTest, FailsTheSaveAndStays) {
  const NotRegular& notRegular = GetParam();
  const std::filesystem::path node = notRegular.behindALink ? folder / "null" : file;
  notRegular.make(node);
  if (notRegular.behindALink) create_symlink("../null", file);
  struct stat before = {};
  Require(lstat(node.c_str(), &before), "lstat");
  const std::vector<std::string> entries = EntriesOf(folder);
  const std::vector<std::string> userEntries = EntriesOf(host::UserFolder());
  const User saver = notRegular.byAnotherUser ? nobody : User{geteuid(), getegid()};

  EXPECT_THAT(LoadAs(saver), AllOf(HasSubstr("cannot be read"), Not(HasSubstr("keeps"))));
  host::SetPreferenceInt("A", "port", 2);
  EXPECT_THAT(SaveAs(saver), Optional(testing::MatchesRegex(
                                 "cannot save the preferences as .+: it is not a regular file")));
  struct stat after = {};
  Require(lstat(node.c_str(), &after), "lstat");
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  EXPECT_EQ(EntriesOf(folder), entries);
  EXPECT_EQ(EntriesOf(host::UserFolder()), userEntries);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, NotRegularFileTest,
    testing::Values(NotRegular{"ALinkToADeviceSavedByRoot", MakeDevice, true, false},
                    NotRegular{"ALinkToADeviceSavedByAnotherUser", MakeDevice, true, true},
                    NotRegular{"ADeviceSavedByRoot", MakeDevice, false, false},
                    NotRegular{"AFifoSavedByAnotherUser", MakeFifo, false, true},
                    NotRegular{"ALinkToASocketSavedByRoot", MakeSocket, true, false},
                    NotRegular{"AFolderSavedByRoot", MakeFolder, false, false}),
    [](const testing::TestParamInfo<NotRegular>& info) { return info.param.what; });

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
