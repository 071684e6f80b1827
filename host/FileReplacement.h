// Replacing a file in one step, as a save does: a reader finds the old file or the new one, whole,
// and the save changes nobody's access to it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace host {

// One save of the file at `path`. The folder that holds it is opened once, and the old file is
// looked up, kept, and replaced by a new one in that folder alone, whatever the folder's name leads
// to meanwhile. Only a regular file is replaced, or made where there is none.
class FileReplacement {
 public:
  explicit FileReplacement(const std::filesystem::path& path);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Why nothing can be saved: the folder cannot be opened, the old file cannot be looked up, or it
  // is not a regular file. Then the other calls fail with it and change nothing.
  std::error_code Failure() const { return failure; }

  // Gives the old file a second name, `kept`, in its folder. Fails with `errc::file_exists` where
  // that name is taken, and with `errc::no_such_file_or_directory` where there is no old file.
  std::error_code KeepAs(const std::string& kept) const;

  // Writes `bytes` to a new file in the folder and renames it over the old one. Before any byte is
  // in it, the new file gets the old one's access list, its owner and group where this process may
  // give them, and its permissions, with reading and writing added for the owner, who can then
  // always read back what was saved. Where the group is not the old one's, whoever is in it is no
  // one whom the old file let in, so the group gets no rights, and the users and groups that the
  // list names keep theirs. Where there was no file, the new one gets what the umask leaves.
  // Answers why it failed, and then leaves the old file as it was, and no new one.
  std::error_code Replace(std::string_view bytes);

 private:
  // What the old file hands on to the new one.
  struct Heritage {
    uid_t owner;
    gid_t group;
    mode_t permissions;
    std::optional<std::string> accessList;  // The attribute's value, when the file has one.
  };

  void LookUp(const std::filesystem::path& path);
  std::error_code HandOn(int descriptor) const;

  int folder = -1;
  std::string name;
  std::optional<Heritage> heritage;
  std::error_code failure;
};

// Runs `step` in each later save, once the old file has been looked up and before the new one is
// made, so that a test can change the file's surroundings at that point. An empty one ends that.
void RunBeforeNewFile(std::function<void()> step);

}  // namespace host
