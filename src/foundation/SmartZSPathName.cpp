#include "foundation/SmartZSPathName.h"

#include <cstring>
#include <utility>

#include "common/HostOwners.h"
#include "common/miUtils.h"
#include "foundation/velkzolvutils.h"

SmartZSPathName::SmartZSPathName(ZSFileSys pathsFileSys, ZSPathName ownedPath) : SmartZSPathName() {
  // Having delegated, the object is complete: its destructor releases the path if this throws.
  path = ownedPath;
  fileSys = pathsFileSys != nullptr ? pathsFileSys : GetDefaultZSFileSys();
}

SmartZSPathName::SmartZSPathName(const SmartZSPathName& other)
    : fileSys(other.fileSys),
      path(other.path != nullptr ? CopyZSPathName(other.fileSys, other.path) : nullptr) {}

SmartZSPathName& SmartZSPathName::operator=(const SmartZSPathName& other) {
  if (this != &other) SmartZSPathName(other).Swap(*this);
  return *this;
}

SmartZSPathName::~SmartZSPathName() {
  if (path != nullptr) ReleaseZSPathNameNoThrow(fileSys, path);
}

void SmartZSPathName::Assign(ZSFileSys pathsFileSys, ZSPathName ownedPath) {
  SmartZSPathName(pathsFileSys, ownedPath).Swap(*this);
}

void SmartZSPathName::ReleaseOwnership() {
  fileSys = nullptr;
  path = nullptr;
}

void SmartZSPathName::Swap(SmartZSPathName& other) noexcept {
  std::swap(fileSys, other.fileSys);
  std::swap(path, other.path);
}

ZSFileSys SmartZSPathName::GetDefaultZSFileSys() {
  return CallHost(ZolvSupport_GetDefaultFileSystem);
}

ZSPathName SmartZSPathName::CopyZSPathName(ZSFileSys fileSys, ZSPathName path) {
  ZSPathName copy = CallHost([&] { return ZolvSupport_CopyPathName(fileSys, path); });
  if (copy == nullptr) throw VELKMemoryException();
  return copy;
}

void SmartZSPathName::ReleaseZSPathNameNoThrow(ZSFileSys fileSys, ZSPathName path) noexcept {
  IgnoringErrors([&] { ZolvSupport_ReleasePathName(fileSys, path); });
}

namespace {

// Like `CallHost`, but a null result is the error `ifNull`.
template <typename Body>
auto* RequireFromHost(ZSErrorCode ifNull, const Body& body) {
  auto* result = CallHost(body);
  if (result == nullptr) ThrowVELKExceptionForZolvaneErrorCode(ifNull);
  return result;
}

HostString WithExtension(const char* name, const char* extension) {
  HostString joined =
      AllocateHostBlock<char>(std::strlen(name) + sizeof(".") + std::strlen(extension));
  if (!joined) throw VELKMemoryException();
  miSprintfSAFE(joined.get(), "%s.%s", name, extension);
  return joined;
}

}  // namespace

SmartZSPathName GetSmartZSPathnameForTempFile(ZSFileSys fileSys) {
  return {fileSys, RequireFromHost(kErrFileGeneral,
                                   [&] { return ZolvSupport_GetTempPathName(fileSys, nullptr); })};
}

SmartZSPathName GetSmartZSPathnameForLocalTempFile(const char* extension) {
  SmartZSPathName plain = GetSmartZSPathnameForTempFile(nullptr);
  if (extension == nullptr) return plain;

  static const ZSAtom kind = CallHost([] { return Core_AtomFromString("DIPath"); });
  ZSFileSys fileSys = plain.GetFileSys();
  const HostString name(RequireFromHost(kErrGeneral, [&] {
    return ZolvSupport_PathToString(fileSys, plain.GetPathName(), nullptr);
  }));
  const HostString extended = WithExtension(name.get(), extension);
  return {fileSys, RequireFromHost(kErrGeneral, [&] {
            return ZolvSupport_CreatePathName(fileSys, kind, extended.get(), nullptr);
          })};
}
