// The text of file names.
#include <cctype>
#include <cstring>

#include "common/Guard.h"
#include "common/HostOwners.h"
#include "common/miFile.h"
#include "common/miUtils.h"

namespace {

constexpr int kDOSDriveLength = 2;
constexpr int kDOSNameLength = 8;
constexpr int kDOSExtensionLength = 3;

// `room` is how many characters may come before the next separator.
bool HasDOSNames(const char* path, int room) {
  for (const char character : std::string_view(path)) {
    if (room-- < 0 || (character != '/' && !miIsValidDOSChar(character))) return false;
    if (character == '/') room = kDOSNameLength;
    if (character == '.') room = kDOSExtensionLength;
  }
  return true;
}

// Ends `text` at its last `separator` and answers what followed; null when it has none.
char* CutAtLast(char* text, char separator) {
  char* found = miStrrchr(text, separator);
  if (found == nullptr) return nullptr;
  *found = '\0';
  return found + 1;
}

}  // namespace

ZSBool miIsValidDOSChar(char character) {
  return std::isalnum(static_cast<unsigned char>(character)) != 0 ||
         std::strchr(":\\.$%'-_@{}~`!#()&", character) != nullptr;
}

ZSBool miIsValidDOSPath(const char* path) { return HasDOSNames(path, kDOSDriveLength); }

ZSBool miIsValidDOSDIPath(const char* path) {
  return path[0] != '/' && HasDOSNames(path, kDOSNameLength);
}

void miFNBreak(char* path, char** directory, char** name, char** extension) {
  char* leaf = CutAtLast(path, '/');
  *directory = leaf != nullptr ? path : nullptr;
  *name = leaf != nullptr ? leaf : path;
  *extension = CutAtLast(*name, '.');
}

void miFNDerive(const char* path, const char* directory, const char* name, const char* extension,
                char* out) {
  const HostString copy(static_cast<char*>(ZSSureMalloc(std::strlen(path) + 1)));
  char* oldDirectory = nullptr;
  char* oldName = nullptr;
  char* oldExtension = nullptr;
  miFNBreak(miStrcpy_localSAFE(copy.get(), path), &oldDirectory, &oldName, &oldExtension);
  if (directory == nullptr) directory = oldDirectory;
  if (name == nullptr) name = oldName;
  if (extension == nullptr) extension = oldExtension;

  if (directory != nullptr) out += miSprintfSAFE(out, "%s/", directory);
  out += miSprintfSAFE(out, "%s", name);
  if (extension != nullptr) miSprintfSAFE(out, ".%s", extension);
}

void miZSPathNameToString(ZSPathName path, ZSFileSys fileSystem, EStr text) {
  if (fileSystem == nullptr) fileSystem = ZolvSupport_GetDefaultFileSystem();
  WithOwners<HostString>([&](HostString& string) {
    string.reset(ZolvSupport_PathToString(fileSystem, path, nullptr));
    EStrSetBytes(text, string.get(), kESEDefault);
  });
}
