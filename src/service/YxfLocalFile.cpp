#include "service/YxfLocalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

constexpr int kNoDescriptor = -1;

}  // namespace

// A descriptor for a path alone reads nothing, and only tells what the name led to.
YxfLocalFile::YxfLocalFile(const char* name) : descriptor(open(name, O_PATH | O_CLOEXEC)) {
  if (descriptor == kNoDescriptor) {
    found = Found::Nothing;
    lookupError = errno;
    return;
  }
  struct stat status = {};
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) return;
  found = Found::SomethingElse;
  close(std::exchange(descriptor, kNoDescriptor));
}

YxfLocalFile::~YxfLocalFile() {
  if (descriptor != kNoDescriptor) close(descriptor);
}

// Opening it opens the file behind the descriptor, not whatever its name leads to now.
std::string YxfLocalFile::SameFile() const {
  if (descriptor == kNoDescriptor) return {};
  return "/proc/self/fd/" + std::to_string(descriptor);
}
