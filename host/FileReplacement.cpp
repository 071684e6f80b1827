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

std::error_code LastError() { return {errno, std::generic_category()}; }

// What the file being replaced hands on to the new one.
struct Heritage {
  uid_t owner;
  gid_t group;
  mode_t permissions;
  std::optional<std::string> accessList;  // The attribute's value, when the file has one.
};

// Sets `error` when there is a list that cannot be read: without it, the new file could let in
// people whom the old one kept out.
std::optional<std::string> AccessListOf(const std::filesystem::path& path, std::error_code& error) {
  for (;;) {
    const ssize_t size = getxattr(path.c_str(), kAccessList, nullptr, 0);
    if (size < 0) {
      if (errno != ENODATA && errno != ENOTSUP) error = LastError();
      return std::nullopt;
    }
    std::string list(static_cast<size_t>(size), '\0');
    const ssize_t length = getxattr(path.c_str(), kAccessList, list.data(), list.size());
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

// Nothing when there is no file at `path`.
std::optional<Heritage> HeritageOf(const std::filesystem::path& path, std::error_code& error) {
  struct stat status = {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return Heritage{status.st_uid, status.st_gid, (status.st_mode & ~S_IFMT) | kOwnerOnly,
                  AccessListOf(path, error)};
}

// The permissions of a file that cannot have the list: where the group bits were the list's mask,
// which may let the whole group in, they become what the list grants the owning group.
mode_t WithoutList(std::string_view list, mode_t permissions) {
  std::optional<mode_t> group;
  mode_t mask = ACL_READ | ACL_WRITE | ACL_EXECUTE;
  for (size_t offset = sizeof(posix_acl_xattr_header);
       offset + sizeof(posix_acl_xattr_entry) <= list.size();
       offset += sizeof(posix_acl_xattr_entry)) {
    posix_acl_xattr_entry entry = {};
    std::memcpy(&entry, list.data() + offset, sizeof entry);
    const uint16_t tag = le16toh(entry.e_tag);
    if (tag == ACL_GROUP_OBJ) group = le16toh(entry.e_perm);
    if (tag == ACL_MASK) mask = le16toh(entry.e_perm);
  }
  const mode_t granted = group.value_or(0) & mask;
  return (permissions & ~S_IRWXG) | ((granted << kGroupBitsShift) & S_IRWXG);
}

// Root may give the new file any owner and group, another user only a group of their own. What the
// process may not give stays the saver's.
std::error_code TakeOwnerAndGroup(int descriptor, const Heritage& heritage) {
  if (fchown(descriptor, heritage.owner, heritage.group) == 0) return {};
  if (errno == EPERM && fchown(descriptor, kSameOwner, heritage.group) == 0) return {};
  return errno == EPERM ? std::error_code() : LastError();
}

std::error_code HandOn(int descriptor, const Heritage& heritage) {
  if (const std::error_code error = TakeOwnerAndGroup(descriptor, heritage)) return error;
  // The folder's default list may have given the new file a list of its own.
  if (fremovexattr(descriptor, kAccessList) != 0 && errno != ENODATA && errno != ENOTSUP) {
    return LastError();
  }
  mode_t permissions = heritage.permissions;
  const std::optional<std::string>& list = heritage.accessList;
  if (list && fsetxattr(descriptor, kAccessList, list->data(), list->size(), 0) != 0) {
    permissions = WithoutList(*list, permissions);
  }
  // Set after the list, the group bits are its mask again, as they were in the old file.
  return fchmod(descriptor, permissions) == 0 ? std::error_code() : LastError();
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

}  // namespace

std::error_code ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code error;
  const std::optional<Heritage> heritage = HeritageOf(path, error);
  if (error) return error;
  std::string temporary = path.native() + ".XXXXXX";
  const int descriptor =
      g_mkstemp_full(temporary.data(), O_WRONLY | O_CLOEXEC, heritage ? kOwnerOnly : kNewFile);
  if (descriptor < 0) return LastError();
  if (heritage) error = HandOn(descriptor, *heritage);
  if (!error) error = Fill(descriptor, bytes);
  if (close(descriptor) != 0 && !error) error = LastError();
  if (!error) std::filesystem::rename(temporary, path, error);
  if (error) unlink(temporary.c_str());
  return error;
}

}  // namespace host
