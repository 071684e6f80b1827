#include "service/YxfFileHandleFILE.h"

#include <sys/stat.h>

#include <algorithm>

#include "common/Guard.h"
#include "common/miinternationalurl.h"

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

// A FIFO blocks the open, a device may block a read or never end, and a folder has no bytes. A name
// that cannot be looked up is left for the open to report. The name is looked up before the open,
// so one that is replaced in between is not caught.
bool NamesSomethingElseThanAFile(const char* name) {
  struct stat status = {};
  return stat(name, &status) == 0 && !S_ISREG(status.st_mode);
}

}  // namespace

ZSErrorCode YXFFileHandleFILE::OpenLocalFile() {
  const std::string& name = Path().localPath;
  ZSErrorCode error = OpenByName(name);
  for (const Respelling respell : kRespellings) {
    // A name refused before the host saw it is not respelled: decoding it further would keep the
    // separator or dot segment that was refused.
    if (error == kErrNone || !hostPath) break;
    uint32_t length = 0;
    const HostString other(respell(name.c_str(), static_cast<uint32_t>(name.size()), &length));
    if (!other) continue;
    if (const std::string_view otherName(other.get(), length); otherName != name) {
      error = OpenByName(otherName);
    }
  }
  return error;
}

// `name` is terminated. A zero byte inside it would cut it down to another file's name.
ZSErrorCode YXFFileHandleFILE::OpenByName(std::string_view name) {
  hostPath.reset();
  if (name.find('\0') != std::string_view::npos) return kErrFileCannotOpen;
  if (!KeepsTheSegmentsOf(FileNameOf(Path().parts), name)) return kErrFileNoPath;
  if (NamesSomethingElseThanAFile(name.data())) return kErrFileCannotOpen;
  IgnoringErrors([&] {
    hostPath.reset(
        ZolvSupport_CreatePathName(nullptr, Core_AtomFromString("DIPath"), name.data(), nullptr));
  });
  if (!hostPath) return kErrFileCannotOpen;

  ZSFile file = nullptr;
  const ZSErrorCode error = ZolvSupport_OpenFile(nullptr, hostPath.get(), Mode(), &file);
  hostFile.reset(file);
  return error;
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
