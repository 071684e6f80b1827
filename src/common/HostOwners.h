// Owners of what the host hands out. They live outside guarded bodies; see Guard.h.
#pragma once

#include <memory>

#include "zolvane/extra.h"
#include "zolvane/support.h"

// A deleter that calls an entry of the host.
template <const auto& release>
struct ReleasedBy {
  template <typename T>
  void operator()(T* object) const {
    release(object);
  }
};

struct LocalPathNameDeleter {
  void operator()(ZSPathName path) const { ZolvSupport_ReleasePathName(nullptr, path); }
};

// A block of the host heap. No destructor is run on its contents.
template <typename T>
using HostBlock = std::unique_ptr<T, ReleasedBy<ZolvSupport_FreeMemory>>;
using HostString = HostBlock<char>;

using HostText = std::unique_ptr<_t_ZSTextRec, ReleasedBy<ZSExtra_DestroyText>>;
using HostStream = std::unique_ptr<_t_ZSStmRec, ReleasedBy<ZolvSupport_CloseStream>>;
using HostFile = std::unique_ptr<_t_ZSFileRec, ReleasedBy<ZolvSupport_CloseFile>>;

// A path name of the default file system.
using HostPathName = std::unique_ptr<_t_ZSPathNameRec, LocalPathNameDeleter>;

// Room for `count` uninitialised objects; null when memory is short.
template <typename T>
HostBlock<T> AllocateHostBlock(size_t count = 1) {
  if (count > SIZE_MAX / sizeof(T)) return nullptr;
  return HostBlock<T>(static_cast<T*>(ZolvSupport_AllocateMemory(count * sizeof(T))));
}
