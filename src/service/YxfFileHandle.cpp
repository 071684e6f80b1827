#include "service/YxfFileHandle.h"

#include <algorithm>

#include "common/Guard.h"
#include "service/ScopedValue.h"
#include "service/YxfUnixState.h"

namespace {

constexpr int32_t kMinSpillNodeSize = 4096;

// In sixtieths of a second.
constexpr uint32_t kSyncCyclePeriod = 17;
constexpr uint32_t kAsyncCyclePeriod = 284;

// libcurl ends the wait sooner whenever it has something to do.
constexpr int kMaxWaitMilliseconds = 1000;

bool HasRoomFor(const void* buffer, int32_t count) {
  return count == 0 || (count > 0 && buffer != nullptr);
}

}  // namespace

YXFFileHandle::YXFFileHandle(_t_YXFPathName& path, ZSFileMode mode, Verb verb)
    : path(path),
      mode(mode),
      verb(verb),
      placeInService(g_pYXF->fileHandles.insert(g_pYXF->fileHandles.end(), this)) {}

YXFFileHandle::~YXFFileHandle() { g_pYXF->fileHandles.erase(placeInService); }

YXFFileHandle::Call::~Call() {
  if (--handle.runningCalls == 0 && handle.closed) delete &handle;
}

void YXFFileHandle::Close() {
  const Call call(*this);
  closed = true;
  LeaveMulti();
  g_pYXF->spareEasyHandles.GiveBack(std::move(easy));
  queue.clear();
  spill.reset();
  written = {};
  ClearUploadData();
  UnregisterForCycles();
}

void YXFFileHandle::Attach(YXFClientId client, void* value) {
  clientId = client;
  clientValue = value;
}

YXFFileHandle::ReadResult YXFFileHandle::Read(void* buffer, int32_t count) {
  if (!HasRoomFor(buffer, count)) return {.error = kErrBadArgument};
  if (S_IsBlockedInYXFRead) return {};
  if (eof) return {.bytes = kEndOfData};
  if (IsRequestInQ()) return {};
  if (SpillHolds(count)) return {.bytes = spill->ServSpill(buffer, count)};

  const Call call(*this);
  const ScopedValue blocked(S_IsBlockedInYXFRead, true);
  const ReadResult result = Fetch(buffer, count);
  if (result.bytes < count) static_cast<char*>(buffer)[result.bytes] = '\0';
  return result;
}

ZSErrorCode YXFFileHandle::ReadAsync(ZSIORequest* request) {
  if (S_InIODoneProc) return kErrFileGeneral;
  if ((mode & kZSFileRead) == 0) return kErrFileNotOpenForReading;
  if (IsRequestInQ()) return kErrFileBusy;
  if (!HasRoomFor(request->buffer, request->count)) return kErrBadArgument;

  const Call call(*this);
  if (!eof && !SpillHolds(request->count)) return FetchAsync(request);
  CallIODoneProc(request, eof ? 0 : spill->ServSpill(request->buffer, request->count), kErrNone);
  return kErrNone;
}

bool YXFFileHandle::CallIODoneProc(ZSIORequest* request, int32_t bytesDone, ZSErrorCode error) {
  request->bytesDone = bytesDone;
  request->error = error;
  if (request->doneProc == nullptr) return false;
  const ScopedValue inDoneProc(S_InIODoneProc, true);
  return Guarded([&] { request->doneProc(request); }) == kErrNone;
}

YXFFileHandle::ReadResult YXFFileHandle::Fetch(void* buffer, int32_t count) {
  if (S_InIODoneProc) return {};
  if (verb == Verb::Post && !spill) SetupAuthenticationInfo();
  if (const ZSErrorCode error = CurlEasyPerform(buffer, count)) return {.error = error};
  eof = syncBytes == 0 && count > 0;
  return {.bytes = syncBytes};
}

ZSErrorCode YXFFileHandle::FetchAsync(ZSIORequest* request) {
  request->bytesDone = 0;
  request->error = kErrNone;
  // No socket will bring the next idle step on, so do not leave it to the end of a period.
  if (state != State::Started || paused || done) g_main_context_wakeup(nullptr);
  return CreateRequestAndAddToQ(request, kAsyncCyclePeriod);
}

bool YXFFileHandle::SpillHolds(int32_t count) const {
  return spill && spill->Total() >= std::max(count, 1);
}

void YXFFileHandle::CheckNInitializeSpilledData(int32_t count) {
  if (!spill) spill.emplace(std::clamp(count, kMinSpillNodeSize, kMaxSpill));
}

ZSErrorCode YXFFileHandle::CreateRequestAndAddToQ(ZSIORequest* request, uint32_t period) {
  if (const ZSErrorCode error = RegisterForCycles(period)) return error;
  if (!spill) {
    uploadData = std::exchange(written, {});
    SetBodyOptions();
  }
  CheckNInitializeSpilledData(request->count);
  return UnlessOutOfMemory<ZSErrorCode>(kErrNoMemory, [&] {
    queue.emplace_back(request, &*spill);
    busy = true;
    lastSeenRun = S_Runs;
    return kErrNone;
  });
}

// Queues the read like any other, and takes the idle steps itself.
ZSErrorCode YXFFileHandle::CurlEasyPerform(void* buffer, int32_t count) {
  ZSIORequest request = {};
  request.file = request.doneProcData = this;
  request.buffer = buffer;
  request.count = count;
  request.doneProc = S_EasyDoneProc;
  if (const ZSErrorCode error = CreateRequestAndAddToQ(&request, kSyncCyclePeriod)) return error;

  syncDone = false;
  registerFds = false;
  for (DoIdleTimeProcessing(); !syncDone && !closed; DoIdleTimeProcessing()) {
    if (inMulti) curl_multi_poll(g_pYXF->multiHandle, nullptr, 0, kMaxWaitMilliseconds, nullptr);
  }
  registerFds = true;
  g_pYXF->fdManager.RegisterAvailableCurlHandlesWithEventLoop();
  return syncDone ? request.error : kErrFileNoFile;
}

void YXFFileHandle::S_EasyDoneProc(ZSIORequest* request) {
  auto& handle = *static_cast<YXFFileHandle*>(request->doneProcData);
  handle.syncBytes = request->bytesDone;
  handle.syncBuffer = request->buffer;
  handle.syncDone = true;
}

ZSErrorCode YXFFileHandle::RegisterForCycles(uint32_t period) {
  if (!notRegistered) return kErrNone;
  HFTCycleProvider* provider = path.cycleProvider;
  return Guarded([&] {
    cycleCookie = provider->registerForCycles(provider, S_IdleTimeProc, this, period);
    notRegistered = false;
  });
}

void YXFFileHandle::UnregisterForCycles() {
  if (std::exchange(notRegistered, true)) return;
  HFTCycleProvider* provider = path.cycleProvider;
  IgnoringErrors(
      [&] { provider->unregisterForCycles(provider, std::exchange(cycleCookie, nullptr)); });
}
