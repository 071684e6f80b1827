// Other users, for tests that root runs: only a process that is not root meets the rights that a
// file gives its owner, its group and the others. Such a fixture names `RunsAsRoot` as its first
// base, so that its tests run as root whoever starts them.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "support/Posix.h"

struct User {
  uid_t id;
  gid_t group;
};

// The user "nobody", in its own group.
inline User Nobody() {
  const passwd* entry = getpwnam("nobody");
  if (entry == nullptr) throw std::runtime_error("there is no user nobody");
  return {entry->pw_uid, entry->pw_gid};
}

// While it lives, the process opens and makes files as `user` would, with that user's group alone.
// Only root may, and gets its own rights back at the end.
class ActingAs {
 public:
  explicit ActingAs(User user) : groups(Require(getgroups(0, nullptr), "getgroups")) {
    Require(getgroups(static_cast<int>(groups.size()), groups.data()), "getgroups");
    Require(setgroups(0, nullptr), "setgroups");
    Require(setegid(user.group), "setegid");
    Require(seteuid(user.id), "seteuid");
  }
  ~ActingAs() {
    // A test that went on without its rights would fail for reasons that it does not show.
    if (seteuid(self.id) != 0 || setegid(self.group) != 0 ||
        setgroups(groups.size(), groups.data()) != 0) {
      std::abort();
    }
  }
  ActingAs(const ActingAs&) = delete;
  ActingAs& operator=(const ActingAs&) = delete;

 private:
  const User self = {geteuid(), getegid()};
  std::vector<gid_t> groups;
};

// The mark of a fixture whose tests need root, as its first base, so that it acts before the
// others: `class SomeTest : private RunsAsRoot, public HostTest`. Root runs the test as it stands.
// Anyone else runs the same test again as root, through `sudo --non-interactive`, which never
// waits for a password, and ends with that run's status. Where sudo refuses, the test fails with
// one line that says that it needs root.
class RunsAsRoot {
 protected:
  RunsAsRoot();
};
