#include "service/YxfFileHandleFILE.h"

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

}  // namespace

ZSErrorCode YXFFileHandleFILE::OpenLocalFile() {
  const std::string& name = Path().localPath;
  ZSErrorCode error = OpenByName(name);
  for (const Respelling respell : kRespellings) {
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
