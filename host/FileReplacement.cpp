#include "host/FileReplacement.h"

#include <endian.h>
#include <fcntl.h>
#include <glib.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace host {
namespace {

// Until the new file has the old one's permissions, only its owner may open it, and afterwards its
// owner still may.
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
// A file made where there was none gets these, less what the umask takes.
constexpr mode_t kNewFile = kOwnerOnly | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
// Whom else a file lets in, beyond its owner, its group and the others. Where a file has one, the
// group bits of its mode are the list's mask: the most that any entry of the list is granted.
constexpr const char* kAccessList = "system.posix_acl_access";
constexpr int kGroupBitsShift = 3;
constexpr uid_t kSameOwner = -1;

std::function<void()> gBeforeNewFile;

std::error_code LastError() { return {errno, std::generic_category()}; }

// Why a save stops before it has changed anything, beyond what the system reports.
enum class Stop { NotARegularFile = 1, Changed };

class StopCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "file replacement"; }
  std::string message(int stop) const override {
    return static_cast<Stop>(stop) == Stop::NotARegularFile
               ? "it is not a regular file"
               : "it was replaced by another file while it was looked up";
  }
};

std::error_code ErrorOf(Stop stop) {
  static const StopCategory category;
  return {static_cast<int>(stop), category};
}

// Owns a file descriptor.
class Descriptor {
 public:
  explicit Descriptor(int number) : number(number) {}
  ~Descriptor() {
    if (number >= 0) close(number);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return number; }

 private:
  int number;
};

bool IsSameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Reads the list through `read`, a call like getxattr's less its first argument. Sets `error` when
// there is a list that cannot be read: without it, the new file could let in people whom the old
// one kept out.
template <typename Read>
std::optional<std::string> AccessListThrough(const Read& read, std::error_code& error) {
  for (;;) {
    const ssize_t size = read(nullptr, 0);
    if (size < 0) {
      if (errno != ENODATA && errno != ENOTSUP) error = LastError();
      return std::nullopt;
    }
    std::string list(static_cast<size_t>(size), '\0');
    const ssize_t length = read(list.data(), list.size());
    if (length >= 0) {
      list.resize(static_cast<size_t>(length));
      return list;
    }
    if (errno != ERANGE) {  // Which says that the list grew in between.
      error = LastError();
      return std::nullopt;
    }
  }
}

// The list of `old`, the file that `name` led to in `folder`, which `path` names. The list is read
// from a descriptor of the same file where this process may read it, as root always may. Another
// process gives the new file to nobody else, and reads the list by its path, making sure that the
// path still leads to that file.
std::optional<std::string> AccessListOf(int folder, const std::string& name,
                                        const std::filesystem::path& path, const struct stat& old,
                                        std::error_code& error) {
  const Descriptor file(
      openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat status = {};
  std::optional<std::string> list;
  if (file.Get() >= 0) {
    if (fstat(file.Get(), &status) != 0) error = LastError();
    list = AccessListThrough(
        [&](void* value, size_t size) { return fgetxattr(file.Get(), kAccessList, value, size); },
        error);
  } else if (errno == EACCES) {
    list = AccessListThrough(
        [&](void* value, size_t size) { return lgetxattr(path.c_str(), kAccessList, value, size); },
        error);
    if (lstat(path.c_str(), &status) != 0) error = LastError();
  } else {
    error = LastError();
  }
  if (!error && !IsSameFile(status, old)) error = ErrorOf(Stop::Changed);
  return list;
}

// Sixty-two letters and digits.
constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kNameLength = 6;
// Names tried at most before the folder is taken to be full of them.
constexpr int kMostTries = 100;

// Makes a file that no one else has opened in `folder`, under the name `name` with a dot and six
// letters after it, and answers its descriptor, or -1 with errno set.
int MakeTemporary(int folder, const std::string& name, mode_t permissions, std::string& made) {
  for (int tries = 0; tries < kMostTries; ++tries) {
    made = name + '.';
    for (int letter = 0; letter < kNameLength; ++letter) {
      made += kNameLetters[static_cast<size_t>(
          g_random_int_range(0, static_cast<int32_t>(kNameLetters.size())))];
    }
    const int descriptor =
        openat(folder, made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  errno = EEXIST;
  return -1;
}

// Calls `visit` with each entry of the list, which it may change.
template <typename Visit>
void ForEachEntry(std::string& list, const Visit& visit) {
  for (size_t offset = sizeof(posix_acl_xattr_header);
       offset + sizeof(posix_acl_xattr_entry) <= list.size();
       offset += sizeof(posix_acl_xattr_entry)) {
    posix_acl_xattr_entry entry = {};
    std::memcpy(&entry, list.data() + offset, sizeof entry);
    visit(entry);
    std::memcpy(list.data() + offset, &entry, sizeof entry);
  }
}

// The permissions of a file that cannot have the list: where the group bits were the list's mask,
// which may let the whole group in, they become what the list grants the owning group.
mode_t WithoutList(std::string list, mode_t permissions) {
  std::optional<mode_t> group;
  mode_t mask = ACL_READ | ACL_WRITE | ACL_EXECUTE;
  ForEachEntry(list, [&](const posix_acl_xattr_entry& entry) {
    const uint16_t tag = le16toh(entry.e_tag);
    if (tag == ACL_GROUP_OBJ) group = le16toh(entry.e_perm);
    if (tag == ACL_MASK) mask = le16toh(entry.e_perm);
  });
  const mode_t granted = group.value_or(0) & mask;
  return (permissions & ~S_IRWXG) | ((granted << kGroupBitsShift) & S_IRWXG);
}

// The owning group's entry grants nothing; the users and groups that the list names, and the mask
// that bounds them, stay as they are.
void TakeRightsFromOwningGroup(std::string& list) {
  ForEachEntry(list, [](posix_acl_xattr_entry& entry) {
    if (le16toh(entry.e_tag) == ACL_GROUP_OBJ) entry.e_perm = 0;
  });
}

// Root may give the new file any owner and group, another user only a group of their own. What the
// process may not give stays the saver's.
std::error_code TakeOwnerAndGroup(int descriptor, uid_t owner, gid_t group) {
  if (fchown(descriptor, owner, group) == 0) return {};
  if (errno == EPERM && fchown(descriptor, kSameOwner, group) == 0) return {};
  return errno == EPERM ? std::error_code() : LastError();
}

std::error_code Fill(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return LastError();
    if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
  }
  // Renamed before its bytes reach the disk, the new file could be found empty after a crash.
  return fsync(descriptor) == 0 ? std::error_code() : LastError();
}

// Opened to be named, not read: a folder that the process may only search serves as well.
int OpenFolderOf(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  return open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

FileReplacement::FileReplacement(const std::filesystem::path& path)
    : folder(OpenFolderOf(path)), name(path.filename()) {
  if (folder < 0) {
    failure = LastError();
    return;
  }
  LookUp(path);
}

FileReplacement::~FileReplacement() {
  if (folder >= 0) close(folder);
}

// What is judged, and what hands on its owner, group and permissions, is what the name led to when
// it was opened, without following a link and without opening what it stands for.
void FileReplacement::LookUp(const std::filesystem::path& path) {
  const Descriptor old(openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat status = {};
  if (old.Get() < 0) {
    if (errno != ENOENT) failure = LastError();
    return;
  }
  if (fstat(old.Get(), &status) != 0) {
    failure = LastError();
    return;
  }
  if (!S_ISREG(status.st_mode)) {
    failure = ErrorOf(Stop::NotARegularFile);
    return;
  }
  std::optional<std::string> list = AccessListOf(folder, name, path, status, failure);
  heritage = Heritage{status.st_uid, status.st_gid, (status.st_mode & ~S_IFMT) | kOwnerOnly,
                      std::move(list)};
}

std::error_code FileReplacement::KeepAs(const std::string& kept) const {
  if (failure) return failure;
  if (!heritage) return std::make_error_code(std::errc::no_such_file_or_directory);
  return linkat(folder, name.c_str(), folder, kept.c_str(), 0) == 0 ? std::error_code()
                                                                    : LastError();
}

std::error_code FileReplacement::HandOn(int descriptor) const {
  if (const std::error_code error =
          TakeOwnerAndGroup(descriptor, heritage->owner, heritage->group)) {
    return error;
  }
  struct stat status = {};
  if (fstat(descriptor, &status) != 0) return LastError();
  mode_t permissions = heritage->permissions;
  std::optional<std::string> list = heritage->accessList;
  // Whoever is in another group is no one whom the old file let in. With a list, that group's
  // rights are its own entry, and the group bits are the mask that bounds the users and groups that
  // the list names, who keep what it grants them.
  if (status.st_gid != heritage->group) {
    if (list) {
      TakeRightsFromOwningGroup(*list);
    } else {
      permissions &= ~S_IRWXG;
    }
  }
  // The folder's default list may have given the new file a list of its own.
  if (fremovexattr(descriptor, kAccessList) != 0 && errno != ENODATA && errno != ENOTSUP) {
    return LastError();
  }
  if (list) {
    const std::string& value = *list;
    if (fsetxattr(descriptor, kAccessList, value.data(), value.size(), 0) != 0) {
      permissions = WithoutList(value, permissions);
    }
  }
  // Set after the list, the group bits are its mask again, as they were in the old file.
  return fchmod(descriptor, permissions) == 0 ? std::error_code() : LastError();
}

std::error_code FileReplacement::Replace(std::string_view bytes) {
  if (failure) return failure;
  if (gBeforeNewFile) gBeforeNewFile();
  std::string temporary;
  const int descriptor = MakeTemporary(folder, name, heritage ? kOwnerOnly : kNewFile, temporary);
  if (descriptor < 0) return LastError();
  std::error_code error;
  if (heritage) error = HandOn(descriptor);
  if (!error) error = Fill(descriptor, bytes);
  if (close(descriptor) != 0 && !error) error = LastError();
  if (!error && renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) error = LastError();
  if (error) unlinkat(folder, temporary.c_str(), 0);
  return error;
}

void RunBeforeNewFile(std::function<void()> step) { gBeforeNewFile = std::move(step); }

}  // namespace host
