#include "common/Guard.h"
#include "common/HostOwners.h"
#include "common/mdUtils.h"

namespace {

// What is made on the way to a temporary file's path.
struct Scaffolding {
  HostText name;
  HostText fileName;
  HostText leaf;
  HostText suffix;
  HostPathName temp;
  HostPathName parent;
  HostPathName folder;  // Once it is on the disk.
};

// Not by `miUCSStrrchr`, from which a lone surrogate would hide the slash behind it.
const ZSUTF16* LastPart(const ZSUTF16* path) {
  const ZSUTF16* part = path;
  for (; *path != 0; ++path) {
    if (*path == '/') part = path + 1;
  }
  return part;
}

// The empty name, "." and ".." stand for folders.
bool IsFileName(const ZSUTF16* name) {
  size_t dots = 0;
  while (name[dots] == '.') ++dots;
  return name[dots] != 0 || dots > 2;
}

ZSPathName PathInFolder(ZSPathName folder, ZSConstText name) {
  return ZolvSupport_CreatePathName(nullptr, Core_AtomFromString("FolderPathNameWithZSText"),
                                    folder, name);
}

// The folder takes its name from a temporary file of the host's.
bool MakeFolder(Scaffolding& made) {
  made.temp.reset(ZolvSupport_GetTempPathName(nullptr, nullptr));
  if (made.temp == nullptr) return false;
  ZolvSupport_RemoveFile(made.temp.get());
  made.parent.reset(ZolvSupport_GetParentPath(made.temp.get()));
  if (made.parent == nullptr) return false;

  made.leaf.reset(ZSExtra_NewText());
  if (ZolvSupport_GetPathLeafName(made.temp.get(), made.leaf.get()) != kErrNone) return false;
  made.suffix.reset(ZSExtra_TextFromDocString(".dir"));
  ZSExtra_AppendText(made.leaf.get(), made.suffix.get());

  made.folder.reset(PathInFolder(made.parent.get(), made.leaf.get()));
  if (made.folder != nullptr && ZolvSupport_CreateFolder(made.folder.get(), true) != kErrNone) {
    made.folder.reset();
  }
  return made.folder != nullptr;
}

ZSPathName MakePath(Scaffolding& made) {
  const ZSUTF16* fileName = LastPart(ZSExtra_GetUnicode(made.name.get()));
  if (!IsFileName(fileName)) return nullptr;
  made.fileName.reset(ZSExtra_TextFromUnicode(fileName, kZSUTF16Host));
  return MakeFolder(made) ? PathInFolder(made.folder.get(), made.fileName.get()) : nullptr;
}

// `makeName` answers a new text.
template <typename MakeName>
ZSPathName CreateTempFile(const MakeName& makeName) {
  ZSPathName path = nullptr;
  ZSErrorCode error = kErrNone;
  {
    Scaffolding made;
    error = Guarded([&] {
      made.name.reset(makeName());
      path = MakePath(made);
    });
    // Without the path, nobody else could remove the folder.
    if (path == nullptr && made.folder != nullptr) ZolvSupport_RemoveFolder(made.folder.get());
  }
  RaiseIfError(error);
  return path;
}

}  // namespace

ZSPathName miCreateZSTempFile(ZSConstText name) {
  return CreateTempFile([&] { return ZSExtra_DuplicateText(name); });
}

ZSPathName miCreateTempFile(const char* name) {
  return CreateTempFile([&] { return ZSExtra_TextFromEncoded(name, PDModel_GetDocEncoding()); });
}

void miDestroyTempFile(ZSPathName path) {
  const HostPathName file(path);
  HostPathName folder;
  IgnoringErrors([&] { folder.reset(ZolvSupport_GetParentPath(path)); });
  ZolvSupport_RemoveFile(path);
  if (folder != nullptr) ZolvSupport_RemoveFolder(folder.get());
}
