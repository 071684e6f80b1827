// A plug-in's file system may raise through these functions, so none of them owns anything while
// it calls one.
#include "host/Files.h"

#include "host/Atoms.h"
#include "host/Heap.h"
#include "host/LocalFileSystem.h"
#include "host/Tables.h"
#include "host/Texts.h"
#include "zolvane/support.h"

// An open file as a plug-in holds it. The record keeps the file system that opened it, to which
// later calls on the file go, and its own copy of the path name, which `CloseFile` releases.
struct _t_ZSFileRec {
  static constexpr std::string_view kKind = "file";

  ZSFileSys fileSys;
  ZSPathName path;
  ZSFileSysHandle handle;
};

namespace host {
namespace {

ZSFileSys OrDefault(ZSFileSys fileSys) { return fileSys != nullptr ? fileSys : LocalFileSystem(); }

ZSPathName CreatePathName(ZSFileSys fileSys, ZSAtom kind, const void* specification,
                          const void* detail) {
  // Folder and leaf name arrive as two arguments, but the record's `createPathName` takes only
  // one, so this kind is joined here: folder `/tmp/a` and text `b` give `/tmp/a/b`.
  if (OrDefault(fileSys) == LocalFileSystem() && kind == Atom("FolderPathNameWithZSText")) {
    const auto folder = static_cast<ZSPathName>(const_cast<void*>(specification));
    return NewLocalPath(LocalPathOf(folder) / TextAsUtf8(static_cast<ZSConstText>(detail)));
  }
  return OrDefault(fileSys)->createPathName(kind, specification);
}

ZSPathName CopyPathName(ZSFileSys fileSys, ZSPathName path) {
  return OrDefault(fileSys)->copyPathName(path);
}

// Accepts null, so `OpenFile` can pass on a copy that failed.
void ReleasePathName(ZSFileSys fileSys, ZSPathName path) {
  if (path != nullptr) OrDefault(fileSys)->disposePathName(path);
}

ZSErrorCode OpenFile(ZSFileSys fileSys, ZSPathName path, ZSFileMode mode, ZSFile* result) {
  *result = nullptr;
  fileSys = OrDefault(fileSys);
  ZSFileSysHandle handle = nullptr;
  ZSErrorCode error = kErrNone;
  // `open` may raise or return an error. `Try` turns a raised one into a return value too, and in
  // either case `*result` stays null.
  const ZSErrorCode raised = Try([&] { error = fileSys->open(path, mode, &handle); });
  if (raised != kErrNone) return raised;
  if (error != kErrNone) return error;

  ZSPathName copy = CopyPathName(fileSys, path);
  if (copy != nullptr) *result = NewOrNull<_t_ZSFileRec>(fileSys, copy, handle);
  if (*result != nullptr) return kErrNone;
  // Either the copy or the record could not be made, so the file just opened is closed again.
  ReleasePathName(fileSys, copy);
  fileSys->close(handle);
  return kErrNoMemory;
}

ZSErrorCode CloseFile(ZSFile file) {
  if (file == nullptr) return kErrNone;
  // This copies the three fields, because `Delete` destroys the record before they are used.
  const auto [fileSys, path, handle] = Live(file);
  Delete(file);
  const ZSErrorCode error = fileSys->close(handle);
  ReleasePathName(fileSys, path);
  return error;
}

int32_t ReadFile(ZSFile file, void* buffer, int32_t count) {
  // `read` takes an unsigned count, in which -1 would become 4294967295.
  if (count < 0) throw Raised{kErrBadArgument};
  // Items of one byte make the answer a count of bytes. `Live` is evaluated before the arguments,
  // so `file->handle` is read only once the file is known to be live.
  return Live(file).fileSys->read(buffer, 1, count, file->handle);
}

ZSErrorCode ReadFileAsync(ZSFile file, ZSIORequest* request) {
  // A file system may leave `readAsync` null, as the local one does.
  if (Live(file).fileSys->readAsync == nullptr) return kErrFileGeneral;
  request->file = file->handle;
  return file->fileSys->readAsync(request);
}

int32_t WriteFile(ZSFile file, const void* bytes, int32_t count) {
  if (count < 0) throw Raised{kErrBadArgument};
  ZSErrorCode error = kErrNone;
  const int32_t written = Live(file).fileSys->write(bytes, 1, count, file->handle, &error);
  if (error != kErrNone) throw Raised{error};
  return written;
}

void SetFilePosition(ZSFile file, int32_t position) {
  if (position < 0) throw Raised{kErrBadArgument};
  if (const ZSErrorCode error = Live(file).fileSys->setPos(file->handle, position)) {
    throw Raised{error};
  }
}

ZSBool GetFileSysHandle(ZSFile file, ZSFileSys* fileSys, ZSFileSysHandle* handle) {
  // Null answers false and leaves both results untouched, while a file that is not live aborts.
  if (file == nullptr) return false;
  *fileSys = Live(file).fileSys;
  *handle = file->handle;
  return true;
}

}  // namespace

void ProvideFiles() {
  Provide(ZolvSupport_CreatePathName, CreatePathName);
  Provide(ZolvSupport_CopyPathName, CopyPathName);
  Provide(ZolvSupport_ReleasePathName, ReleasePathName);
  Provide(ZolvSupport_GetTempPathName, [](ZSFileSys fileSys, ZSPathName sibling) {
    return OrDefault(fileSys)->getTempPathName(sibling);
  });
  Provide(ZolvSupport_PathToString, [](ZSFileSys fileSys, ZSPathName path, ZSPathName relativeTo) {
    return OrDefault(fileSys)->diPathFromPath(path, relativeTo);
  });
  Provide(ZolvSupport_OpenFile, OpenFile);
  Provide(ZolvSupport_CloseFile, CloseFile);
  Provide(ZolvSupport_ReadFile, ReadFile);
  Provide(ZolvSupport_ReadFileAsync, ReadFileAsync);
  Provide(ZolvSupport_WriteFile, WriteFile);
  Provide(ZolvSupport_SetFilePosition, SetFilePosition);
  Provide(ZolvSupport_GetFileSystemOfFile, [](ZSFile file) { return Live(file).fileSys; });
  // The copy is made by the file's own file system and is the caller's to release.
  Provide(ZolvSupport_AcquireFilePathName,
          [](ZSFile file) { return CopyPathName(Live(file).fileSys, file->path); });
  Provide(ZolvSupport_GetFileSysHandle, GetFileSysHandle);
}

}  // namespace host
