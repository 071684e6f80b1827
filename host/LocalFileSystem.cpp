/*
 * Implements the file system record on C streams and POSIX calls. A path name is a `LocalPath` in
 * the ledger behind an opaque pointer: `NewLocalPath` makes one, `LocalPathOf` checks and reads
 * it, and `disposePathName` ends it. System errors become error codes through `errno`. Other parts
 * reach the record through `LocalFileSystem`.
 */
#include "host/LocalFileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include "host/Atoms.h"
#include "host/GlibOwners.h"
#include "host/Heap.h"
#include "host/Tables.h"
#include "host/Texts.h"
#include "zolvane/support.h"

namespace host {
namespace {

struct LocalPath {
  static constexpr std::string_view kKind = "path name";

  std::filesystem::path path;
};

LocalPath* Unwrap(ZSPathName path) { return &Live(reinterpret_cast<LocalPath*>(path)); }

// The handle of an open file is its stream.
std::FILE* StreamOf(ZSFileSysHandle file) { return static_cast<std::FILE*>(file); }

// Must run right after the failed call, before another one changes `errno`.
ZSErrorCode ErrorFromErrno() {
  switch (errno) {
    case ENOENT:
      return kErrFileNoPath;
    case EEXIST:
      return kErrFileExists;
    case ENOSPC:
      return kErrFileDiskFull;
    case EMFILE:
      return kErrFileTooManyOpen;
    default:
      return kErrFileGeneral;
  }
}

ZSErrorCode ErrorOf(int systemCallResult) {
  return systemCallResult == 0 ? kErrNone : ErrorFromErrno();
}

ZSErrorCode Open(ZSPathName path, ZSFileMode mode, ZSFileSysHandle* file) {
  // Creating wins over writing and empties a file that exists. Writing alone needs an existing
  // file and keeps its content. The `e` closes the stream's descriptor when another program is
  // executed.
  const char* access = (mode & kZSFileCreate) ? "w+e" : (mode & kZSFileWrite) ? "r+e" : "re";
  *file = std::fopen(LocalPathOf(path).c_str(), access);
  return *file != nullptr ? kErrNone : ErrorFromErrno();
}

int32_t Read(void* buffer, uint32_t itemSize, uint32_t itemCount, ZSFileSysHandle file) {
  const size_t items = std::fread(buffer, itemSize, itemCount, StreamOf(file));
  // Fewer items than asked for may just mean the end of the file, so only the stream's error flag
  // raises.
  if (std::ferror(StreamOf(file)) != 0) throw Raised{ErrorFromErrno()};
  return static_cast<int32_t>(items * itemSize);
}

int32_t Write(const void* bytes, uint32_t itemSize, uint32_t itemCount, ZSFileSysHandle file,
              ZSErrorCode* error) {
  const size_t items = std::fwrite(bytes, itemSize, itemCount, StreamOf(file));
  *error = items == itemCount ? kErrNone : ErrorFromErrno();
  return static_cast<int32_t>(items * itemSize);
}

ZSPathName GetTempPathName(ZSPathName) {
  std::string name = std::filesystem::path(g_get_tmp_dir()) / "netrova-XXXXXX";
  // `mkstemp` replaces the six X's in place and creates the file, which stays there after the
  // close and so keeps the name taken.
  const int descriptor = mkstemp(name.data());
  if (descriptor < 0) return nullptr;
  close(descriptor);
  return NewLocalPath(name);
}

ZSPathName CreatePathName(ZSAtom kind, const void* specification) {
  if (kind != Atom("Cstring") && kind != Atom("DIPath")) throw Raised{kErrBadArgument};
  const std::string_view text = static_cast<const char*>(specification);
  // Empty text names no file and gives null, as a failed allocation does, while an unknown kind
  // raises.
  return text.empty() ? nullptr : NewLocalPath(text);
}

// Built at compile time, so it is ready before any initialiser runs. Entries not set here stay
// null, as `readAsync` does, which `ReadFileAsync` checks for.
constinit ZSFileSysRec gLocalFileSystem = [] {
  ZSFileSysRec record = {};
  record.size = sizeof(record);
  record.open = Open;
  record.close = [](ZSFileSysHandle file) { return ErrorOf(std::fclose(StreamOf(file))); };
  record.setPos = [](ZSFileSysHandle file, uint32_t position) {
    return ErrorOf(fseeko(StreamOf(file), position, SEEK_SET));
  };
  record.read = Read;
  record.write = Write;
  record.getTempPathName = GetTempPathName;
  record.copyPathName = [](ZSPathName path) { return NewLocalPath(LocalPathOf(path)); };
  record.diPathFromPath = [](ZSPathName path, ZSPathName) {
    // The whole path, whatever it should be relative to. The copy lies on the host heap, and the
    // caller frees it.
    return CopyToHeap(LocalPathOf(path).native());
  };
  record.disposePathName = [](ZSPathName path) { Delete(Unwrap(path)); };
  record.createPathName = CreatePathName;
  return record;
}();

ZSErrorCode GetPathLeafName(ZSPathName path, ZSText name) {
  SetTextFromUtf8(name, LocalPathOf(path).filename().native());
  return kErrNone;
}

ZSErrorCode PathToPlatformForm(ZSPathName path, ZSAtom kind, ZSPlatformForm* form) {
  *form = kind == Atom("Cstring") ? reinterpret_cast<ZSPlatformForm>(path) : nullptr;
  return *form != nullptr ? kErrNone : kErrBadArgument;
}

ZSErrorCode CreateFolder(ZSPathName path, ZSBool withParents) {
  const std::filesystem::path& folder = LocalPathOf(path);
  // The result can be ignored: if a parent is still missing, `mkdir` fails and reports why. A
  // folder that already exists gives `kErrFileExists`.
  if (withParents) g_mkdir_with_parents(folder.parent_path().c_str(), S_IRWXU);
  return ErrorOf(mkdir(folder.c_str(), S_IRWXU));
}

}  // namespace

ZSFileSys LocalFileSystem() { return &gLocalFileSystem; }

ZSPathName NewLocalPath(const std::filesystem::path& path) {
  // Null when the allocation fails, so callers must check.
  return reinterpret_cast<ZSPathName>(NewOrNull<LocalPath>(path));
}

// The reference points into the path name and ends with it.
const std::filesystem::path& LocalPathOf(ZSPathName path) { return Unwrap(path)->path; }

void ProvideLocalFileSystem() {
  Provide(ZolvSupport_GetDefaultFileSystem, LocalFileSystem);
  Provide(ZolvSupport_GetParentPath,
          [](ZSPathName path) { return NewLocalPath(LocalPathOf(path).parent_path()); });
  Provide(ZolvSupport_GetPathLeafName, GetPathLeafName);
  Provide(ZolvSupport_PathToPlatformForm, PathToPlatformForm);
  Provide(ZolvSupport_PlatformFormToCString, [](ZSPlatformForm form) {
    return LocalPathOf(reinterpret_cast<ZSPathName>(form)).c_str();
  });
  Provide(ZolvSupport_CreateFolder, CreateFolder);
  Provide(ZolvSupport_RemoveFolder,
          [](ZSPathName path) { return ErrorOf(rmdir(LocalPathOf(path).c_str())); });
  Provide(ZolvSupport_RemoveFile,
          [](ZSPathName path) { return ErrorOf(unlink(LocalPathOf(path).c_str())); });
}

}  // namespace host
