/*
 * Implements open, close, read, write and yield for URL path names. YXFOpen goes by the scheme:
 * HTTP and HTTPS pass checks of host, cycle provider and verb before a YXFFileHandle is made,
 * while a file: URL gets a YXFFileHandleFILE. The host holds either as an opaque YXFFileHandle
 * pointer, on which the later calls act. Reading reports failure by raising, and so does a remote
 * open when the application folder cannot be found.
 */
#include "service/YxfFileSysUnix.h"

#include "common/Guard.h"
#include "service/YXFPI.h"
#include "service/YxfFileHandleFILE.h"
#include "service/YxfHFT.h"
#include "service/YxfUnixState.h"
#include "service/YxfUtil.h"
#include "zolvane/view.h"

namespace {

constexpr int32_t kWriteFailed = -1;

// Gives a handle up through Close instead of delete, which is the method that YXFClose calls too.
struct FileCloser {
  void operator()(YXFFileHandle* handle) const { handle->Close(); }
};
template <typename Handle>
using OpeningFile = std::unique_ptr<Handle, FileCloser>;

YXFFileHandle* HandleOf(ZSFileSysHandle file) { return static_cast<YXFFileHandle*>(file); }

std::optional<int32_t> ByteCount(uint32_t itemSize, uint32_t itemCount) {
  int32_t count = 0;
  // The product has to fit a signed 32-bit number: 65536 items of 32768 bytes make 2147483648, one
  // too many, and give nothing.
  if (__builtin_mul_overflow(itemSize, itemCount, &count)) return std::nullopt;
  return count;
}

// Nothing when the mode asks for neither reading nor writing.
std::optional<Verb> ChooseVerb(const _t_YXFPathName& path, ZSFileMode mode) {
  // A verb set on the path name wins over the mode, and a custom one is answered as `Other`.
  // Otherwise reading gives GET, writing PUT, and both together POST.
  if (path.verb != Verb::Other || path.customVerb) return path.verb;
  const bool reads = (mode & kZSFileRead) != 0;
  if ((mode & kZSFileWrite) != 0) return reads ? Verb::Post : Verb::Put;
  if (reads) return Verb::Get;
  return std::nullopt;
}

// Answers the folder's text, which lasts as long as `folder`. Raises when the host cannot tell.
const char* FindApplicationFolder(HostPathName& folder) {
  ZSFileSys fileSys = nullptr;
  ZSPathName path = nullptr;
  const ZVPathStatus status =
      ZolvView_GetAppFolderPath(ZVFolderScope::Application, ZVFolder::Root, false, &fileSys, &path);
  // Given to `folder` before the first line that can raise, so that the caller's object holds the
  // path however this ends.
  folder.reset(path);
  RaiseIfError(static_cast<ZSErrorCode>(status));

  ZSPlatformForm form = nullptr;
  RaiseIfError(ZolvSupport_PathToPlatformForm(path, Cstring_K, &form));
  const char* text = ZolvSupport_PlatformFormToCString(form);
  return text != nullptr ? text : "";
}

ZSErrorCode YXFOpenHTTP(_t_YXFPathName& path, ZSFileMode mode, ZSFileSysHandle* file, Verb verb,
                        const char* applicationFolder) {
  // Comes before the handle is made, because it may rewrite the URL and the parts that point into
  // it.
  EscapeSpaces(path);
  OpeningFile<YXFFileHandle> handle(new YXFFileHandle(path, mode, verb));
  const ZSErrorCode error = MapCurlErrToZolvError(handle->Open(applicationFolder));
  // Released only on success; after an error the owner closes the handle on return, and the
  // caller's file stays null.
  if (error == kErrNone) *file = handle.release();
  return error;
}

ZSErrorCode OpenRemote(_t_YXFPathName& path, ZSFileMode mode, ZSFileSysHandle* file) {
  if (path.parts.host == nullptr) return kErrGeneral;
  if (!EnsureCycleProvider(path)) return kErrFileGeneral;
  // Creating the path name stores a custom verb without looking at its characters, so they are
  // checked before a handle is made.
  if (path.customVerb && !IsHTTPToken(*path.customVerb)) return kErrBadArgument;
  const std::optional<Verb> verb = ChooseVerb(path, mode);
  // Asking for neither reading nor writing is not an error: the answer is kErrNone, with the file
  // left null.
  if (!verb) return kErrNone;

  ZSErrorCode folderError = kErrNone;
  {
    HostPathName folder;
    const char* text = nullptr;
    // Guarded turns a raise into a code, so that `folder` goes out of scope before the error is
    // raised again below.
    folderError = Guarded([&] { text = FindApplicationFolder(folder); });
    if (folderError == kErrNone) return YXFOpenHTTP(path, mode, file, *verb, text);
  }
  RaiseError(folderError);
}

ZSErrorCode YXFOpenFILE(_t_YXFPathName& path, ZSFileMode mode, ZSFileSysHandle* file) {
  // A comparison and not a bit test, so reading combined with writing or any other bit is refused.
  if (mode != kZSFileRead) return kErrBadArgument;
  ++path.refCount;
  OpeningFile<YXFFileHandleFILE> handle(new YXFFileHandleFILE(path, mode));
  const ZSErrorCode error = handle->OpenLocalFile();
  // Cast to the base first, because HandleOf turns the opaque pointer straight back into a
  // YXFFileHandle.
  if (error == kErrNone) *file = static_cast<YXFFileHandle*>(handle.release());
  return error;
}

ZSErrorCode OpenByScheme(_t_YXFPathName& path, ZSFileMode mode, ZSFileSysHandle* file) {
  switch (path.parts.schemeId) {
    case kSchemeHttp:
    case kSchemeHttps:
      return OpenRemote(path, mode, file);
    case kSchemeFile:
      return YXFOpenFILE(path, mode, file);
    default:
      return kErrFileNotServed;
  }
}

ZSErrorCode StoreForUpload(YXFFileHandle* handle, const void* bytes, std::optional<int32_t> count) {
  if (handle == nullptr) return kErrFileNoFile;
  if ((handle->Mode() & kZSFileWrite) == 0 || handle->HasTakenBody()) {
    return kErrFileNotOpenForWriting;
  }
  if (!count) return kErrBadArgument;
  const std::string_view data(static_cast<const char*>(bytes), *count);
  return handle->StoreUploadData(data) ? kErrNone : kErrNoMemory;
}

}  // namespace

ZSErrorCode YXFOpen(ZSPathName pathName, ZSFileMode mode, ZSFileSysHandle* file) {
  *file = nullptr;
  if (pathName == nullptr) return kErrFileNoPath;
  if (g_pYXF == nullptr) return kErrFileGeneral;
  // Running out of memory while opening thus comes back as an error code.
  const auto error = UnlessOutOfMemory<ZSErrorCode>(
      kErrNoMemory, [&] { return OpenByScheme(*PathNameOf(pathName), mode, file); });
  if (error == kErrNone) ++g_pYXF->openCount;
  return error;
}

ZSErrorCode YXFClose(ZSFileSysHandle file) {
  if (file == nullptr) return kErrNone;
  // Marks this file's simple reads as free, so that YXFDumbZSSFileShutdown passes over them and
  // does not close the file again.
  ForgetSimpleReads(file);
  HandleOf(file)->Close();
  return kErrNone;
}

int32_t YXFRead(void* buffer, uint32_t itemSize, uint32_t itemCount, ZSFileSysHandle file) {
  if (file == nullptr) RaiseError(kErrFileNoFile);
  const std::optional<int32_t> count = ByteCount(itemSize, itemCount);
  if (!count) RaiseError(kErrBadArgument);
  const YXFFileHandle::ReadResult result = HandleOf(file)->Read(buffer, *count);
  RaiseIfError(result.error);
  return result.bytes;
}

ZSErrorCode YXFReadAsync(ZSIORequest* request) {
  if (request == nullptr || request->file == nullptr) return kErrFileNoFile;
  return HandleOf(request->file)->ReadAsync(request);
}

int32_t YXFWrite(const void* bytes, uint32_t itemSize, uint32_t itemCount, ZSFileSysHandle file,
                 ZSErrorCode* error) {
  if (error == nullptr) return kWriteFailed;
  // Null bytes count as 0 whatever the sizes say, so a writable file is given an empty piece and
  // the answer is 0.
  const std::optional<int32_t> count = bytes != nullptr ? ByteCount(itemSize, itemCount) : 0;
  *error = StoreForUpload(HandleOf(file), bytes, count);
  // StoreForUpload answers kErrNone only when there is a count, which is what allows the
  // dereference.
  return *error == kErrNone ? *count : kWriteFailed;
}

ZSErrorCode YXFYield(ZSFileSysHandle file) {
  if (file == nullptr) return kErrFileNoFile;
  if (g_pYXF != nullptr) g_pYXF->yieldProc();
  return kErrNone;
}
