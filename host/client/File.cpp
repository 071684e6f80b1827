/*
 * Opens, reads and writes files through the plug-in function tables, as a client of the host
 * would, and asks Netrova's file system for what belongs to a request: headers, cookies, status
 * and redirects. Reads and writes run inside `host::Try`, which turns a raised error into a code
 * that the caller gets back.
 */
#include "host/client/File.h"

#include <algorithm>

#include "host/Frames.h"
#include "host/Idle.h"
#include "host/client/AsyncRead.h"
#include "host/client/HostHeap.h"
#include "host/client/Tables.h"

namespace client {
namespace {

ZSPathName MakePathNameOfKind(const char* kind, const void* specification) {
  ZSPathName path = nullptr;
  const ZSErrorCode error = host::Try([&] {
    path = ZolvSupport_CreatePathName(FindNetrova()->GetFileSys(), Core_AtomFromString(kind),
                                      specification, nullptr);
  });
  // An error leaves no path, and the caller sees only null, not the reason.
  return error == kErrNone ? path : nullptr;
}

}  // namespace

ZSPathName MakePathName(const char* url) { return MakePathNameOfKind(YXF_PATH_KIND_URL, url); }

ZSPathName MakePathName(const YXFOpenData& data) {
  return MakePathNameOfKind(YXF_PATH_KIND_OPEN_DATA, &data);
}

File::File(ZSPathName path, ZSFileMode mode) {
  ZSFile file = nullptr;
  // A failed open is kept in `openError` rather than raised.
  openError = ZolvSupport_OpenFile(FindNetrova()->GetFileSys(), path, mode, &file);
  handle.reset(file);
}

void File::Closer::operator()(ZSFile file) const { ZolvSupport_CloseFile(file); }

ZSErrorCode File::Write(std::string_view bytes) const {
  // The count is passed as an `int32_t`, so a longer size would not fit.
  if (bytes.size() > INT32_MAX) return kErrBadArgument;
  const auto count = static_cast<int32_t>(bytes.size());
  int32_t taken = 0;
  const ZSErrorCode error =
      host::Try([&] { taken = ZolvSupport_WriteFile(Handle(), bytes.data(), count); });
  // A short write without an error is reported as `kErrNoMemory`: 6 bytes taken of 10 is a
  // failure.
  return error == kErrNone && taken != count ? kErrNoMemory : error;
}

bool File::AddHeader(const char* name, const char* value) const {
  return FindNetrova()->AddRequestHeader(Handle(), name, value);
}

bool File::SetCookie(const char* cookie) const {
  const YXFRedirectList* list = FindNetrova()->GetRedirectList(Handle());
  // The cookie is set for the first URL of the redirect list, not for the one that the redirects
  // led to.
  return list != nullptr && FindNetrova()->SetCookie(list->urls[0], cookie);
}

ReadResult File::Read(std::span<char> buffer) const {
  int32_t count = 0;
  const ZSErrorCode error =
      host::Try([&] { count = ZolvSupport_ReadFile(Handle(), buffer.data(), CountOf(buffer)); });
  if (error != kErrNone) return {0, error};
  // A negative count becomes 0, as it would turn into a huge `size_t`.
  return {static_cast<size_t>(std::max(count, 0)), kErrNone};
}

ReadResult File::ReadInMainLoop(std::span<char> buffer) const {
  AsyncRead read;
  // A refused read is never done, so waiting for it would not end.
  if (const ZSErrorCode refusal = read.Start(*this, buffer)) return {0, refusal};
  // `read` lives on this stack frame and holds the request, so the function must stay here until
  // it is done.
  host::RunUntil([&] { return read.IsDone(); });
  return read.Result();
}

int32_t File::Status() const { return FindNetrova()->GetResponseStatusCode(Handle()); }

std::optional<std::string> File::MediaType() const {
  return TakeText(FindNetrova()->GetMediaType(Handle()));
}

std::vector<std::string> File::Urls() const {
  const YXFRedirectList* list = FindNetrova()->GetRedirectList(Handle());
  if (list == nullptr) return {};
  // The list ends at the first null, or at the end of the array when there is none.
  return {std::begin(list->urls), std::ranges::find(list->urls, nullptr)};
}

}  // namespace client
