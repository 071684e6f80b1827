#include "service/YxfFileHandleFILE.h"

#include <algorithm>
#include <cerrno>

#include "common/Guard.h"
#include "common/miinternationalurl.h"
#include "service/YxfLocalFile.h"

namespace {

// Null when the name cannot be converted.
using Respelling = char* (*)(const char* name, uint32_t length, uint32_t* newLength);

constexpr Respelling kRespellings[] = {
    [](const char* name, uint32_t length, uint32_t* newLength) {
      return ConvertURLToOSHostCopy(name, length, newLength, false);
    },
    [](const char* name, uint32_t length, uint32_t* newLength) {
      return PercentDecodeURLCopy(name, length, newLength, false, false);
    },
};

bool IsDotSegment(std::string_view segment) { return segment == "." || segment == ".."; }

// Whether `name`, which decoding made of `escaped`, has each "/" where `escaped` has one, and a dot
// segment only where `escaped` has the same. A client that compares URLs sees `escaped`, so only
// such a name stays inside the folders that the client takes it to be in.
bool KeepsTheSegmentsOf(std::string_view escaped, std::string_view name) {
  constexpr size_t kLast = std::string_view::npos;
  while (true) {
    const size_t escapedEnd = escaped.find('/');
    const size_t nameEnd = name.find('/');
    const std::string_view segment = name.substr(0, nameEnd);
    if (IsDotSegment(segment) && segment != escaped.substr(0, escapedEnd)) return false;
    if ((escapedEnd == kLast) != (nameEnd == kLast)) return false;
    if (nameEnd == kLast) return true;
    escaped.remove_prefix(escapedEnd + 1);
    name.remove_prefix(nameEnd + 1);
  }
}

// A name that leads nowhere fails as the host's own open of it would.
ZSErrorCode ErrorOfLookup(int error) {
  switch (error) {
    case ENOENT:
      return kErrFileNoPath;
    case EMFILE:
      return kErrFileTooManyOpen;
    default:
      return kErrFileGeneral;
  }
}

}  // namespace

ZSErrorCode YXFFileHandleFILE::OpenLocalFile() {
  const std::string& name = Path().localPath;
  Attempt attempt = OpenByName(name);
  for (const Respelling respell : kRespellings) {
    if (attempt.error == kErrNone || attempt.isRefused) break;
    uint32_t length = 0;
    const HostString other(respell(name.c_str(), static_cast<uint32_t>(name.size()), &length));
    if (!other) continue;
    if (const std::string_view otherName(other.get(), length); otherName != name) {
      attempt = OpenByName(otherName);
    }
  }
  return attempt.error;
}

// `name` is terminated. A zero byte inside it would cut it down to another file's name. A FIFO
// would block the open, a device may block a read or never end, and a folder has no bytes.
YXFFileHandleFILE::Attempt YXFFileHandleFILE::OpenByName(std::string_view name) {
  constexpr bool kRefused = true;
  hostPath.reset();
  if (name.find('\0') != std::string_view::npos) return {kErrFileCannotOpen, kRefused};
  if (!KeepsTheSegmentsOf(FileNameOf(Path().parts), name)) return {kErrFileNoPath, kRefused};
  const YxfLocalFile found(name.data());
  if (found.What() == YxfLocalFile::Found::SomethingElse) return {kErrFileCannotOpen, kRefused};
  if (found.What() == YxfLocalFile::Found::Nothing) {
    return {ErrorOfLookup(found.LookupError()), !kRefused};
  }

  // The host opens the file that was found, whatever the name has come to stand for since.
  const std::string sameFile = found.SameFile();
  IgnoringErrors([&] {
    hostPath.reset(ZolvSupport_CreatePathName(nullptr, Core_AtomFromString("DIPath"),
                                              sameFile.c_str(), nullptr));
  });
  if (!hostPath) return {kErrFileCannotOpen, kRefused};

  ZSFile file = nullptr;
  const ZSErrorCode error = ZolvSupport_OpenFile(nullptr, hostPath.get(), Mode(), &file);
  hostFile.reset(file);
  return {error, !kRefused};
}

YXFFileHandle::ReadResult YXFFileHandleFILE::Fetch(void* buffer, int32_t count) {
  int32_t bytes = 0;
  const ZSErrorCode error =
      Guarded([&] { bytes = ZolvSupport_ReadFile(hostFile.get(), buffer, count); });
  if (error != kErrNone) return {.error = error};
  eof = bytes <= 0 && count > 0;
  return {.bytes = std::max(bytes, 0)};
}

ZSErrorCode YXFFileHandleFILE::FetchAsync(ZSIORequest* request) {
  const ReadResult result = Fetch(request->buffer, request->count);
  if (result.error != kErrNone) return result.error;
  request->reserved = 0;
  CallIODoneProc(request, result.bytes, kErrNone);
  return kErrNone;
}
