// The idle step, which starts a transfer, drives it, ends it and completes its reads.
#include <cstdio>
#include <utility>

#include "common/miZStrings.h"
#include "service/ScopedValue.h"
#include "service/YxfFileHandle.h"
#include "service/YxfUnixState.h"
#include "service/YxfUtil.h"

namespace {

constexpr int16_t kMessageSize = 512;

// A libcurl that bounds a response's headers itself gives up at 300 KiB, with a plain receive error
// and without passing on the line that went over.
constexpr size_t kNearCurlHeaderBound = (300 << 10) - CURL_MAX_HTTP_HEADER;

void ReplaceFirst(std::string& text, std::string_view placeholder, std::string_view value) {
  const size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

// The text may come from a language module, so it is not trusted as a format.
void PrintCertificateFailure(const _t_YXFPathName& path) try {
  char format[kMessageSize];
  if (mdGetString(IDS_SSL_CERT_FAILURE, format, kMessageSize) == nullptr) return;
  std::string message = format;
  ReplaceFirst(message, "%d", std::to_string(path.parts.port));
  ReplaceFirst(message, "%s", path.Host());
  std::puts(message.c_str());
  std::fflush(stdout);
} catch (const std::bad_alloc&) {
  // The read still reports the failure.
}

}  // namespace

void YXFFileHandle::S_IdleTimeProc(void* handle) {
  static_cast<YXFFileHandle*>(handle)->DoIdleTimeProcessing();
}

void YXFFileHandle::DoIdleTimeProcessing() {
  // Neither a done procedure nor a prompt that runs the main loop finds anything to do twice.
  if (queue.empty() || prompting) return;
  const Call call(*this);
  if (state == State::ToStart) InitializeFileHandleForRequest();
  if (!done && paused) Resume();
  if (!done) RunUnlessOthersHave();
  if (done) {
    FinishTransfer();
  } else {
    ProcessAsyncRequest();
  }
}

void YXFFileHandle::InitializeFileHandleForRequest() {
  state = State::Started;
  SetCookieFileOption();
  inMulti = curl_multi_add_handle(g_pYXF->multiHandle, easy.get()) == CURLM_OK;
  if (inMulti) {
    ++S_Transfers;
  } else {
    NoteEndOfTransfer(CURLE_OUT_OF_MEMORY);
  }
}

void YXFFileHandle::Resume() {
  paused = false;
  // This delivers what libcurl held back, which may pause the transfer again.
  const CURLcode result = curl_easy_pause(easy.get(), CURLPAUSE_CONT);
  if (result != CURLE_OK) NoteEndOfTransfer(result);
}

// A run serves every file, so each round of idle steps needs only one, however many files wait.
void YXFFileHandle::RunUnlessOthersHave() {
  UnixFileDescriptorManager& watches = g_pYXF->fdManager;
  if (std::exchange(lastSeenRun, S_Runs) != S_Runs) return watches.ScheduleTimeout();

  DoDataTransfer();
  lastSeenRun = S_Runs;
  if (registerFds) {
    watches.RegisterAvailableCurlHandlesWithEventLoop();
  } else {
    watches.UnRegisterUnAvailableCurlHandlesFromEventLoop();
  }
}

// A response that is not a success is held to its end, because a retry may yet replace it.
void YXFFileHandle::ProcessAsyncRequest() {
  if (queue.front().IsEnoughData() && IsSuccessful()) CompleteFrontRequest(kErrNone);
}

void YXFFileHandle::FinishTransfer() {
  const bool endsNow = inMulti;
  LeaveMulti();
  if (ServRequest() != ServeResult::Retry) {
    ClearUploadData();
    if (endsNow) UnregisterForCycles();
    return;
  }
  state = State::ToStart;
  done = false;
  g_main_context_wakeup(nullptr);
}

YXFFileHandle::ServeResult YXFFileHandle::ServRequest() {
  const LoginVerdict verdict = CheckStatusAfterPerform();
  if (closed) return ServeResult::Failed;

  if (verdict != LoginVerdict::NoRetry) {
    DiscardResponse();
    if (verdict == LoginVerdict::Retry && RecreateEasyHandle()) return ServeResult::Retry;
    failure = verdict == LoginVerdict::Retry ? kErrNoMemory : kErrFileGeneral;
  }
  const NetworkRequest& request = queue.front();
  const bool foundNothing = request.GetDownloadedBytes() == 0 && spill->Total() == 0;
  const bool cameUpShort = !request.IsEnoughData() || foundNothing;
  return CompleteFrontRequest(cameUpShort ? failure : kErrNone) ? ServeResult::Served
                                                                : ServeResult::Failed;
}

bool YXFFileHandle::CompleteFrontRequest(ZSErrorCode outcome) {
  const bool served = RemoveRequestFromFront().ServRequest(outcome);
  busy = false;
  return served;
}

NetworkRequest YXFFileHandle::RemoveRequestFromFront() {
  NetworkRequest request = std::move(queue.front());
  queue.pop_front();
  return request;
}

void YXFFileHandle::DiscardResponse() {
  spill->ClearSpill();
  queue.front().ClearNetworkRequest();
  headerTotal = 0;
  headersComplete = false;
}

void YXFFileHandle::LeaveMulti() {
  if (!inMulti) return;
  curl_multi_remove_handle(g_pYXF->multiHandle, easy.get());
  inMulti = false;
  --S_Transfers;
  g_pYXF->fdManager.UnRegisterUnAvailableCurlHandlesFromEventLoop();
}

void YXFFileHandle::DoDataTransfer() {
  ++S_Runs;
  int count = 0;
  {
    const ScopedValue inRun(S_InRun, true);
    curl_multi_perform(g_pYXF->multiHandle, &count);
  }
  while (const CURLMsg* message = curl_multi_info_read(g_pYXF->multiHandle, &count)) {
    if (message->msg != CURLMSG_DONE) continue;
    FindYXFFileHandleFromCurlHandle(message->easy_handle)->NoteEndOfTransfer(message->data.result);
  }
  for (YXFFileHandle* handle : g_pYXF->fileHandles) {
    if (std::exchange(handle->resting, false) && !handle->done) handle->Resume();
  }
}

YXFFileHandle* YXFFileHandle::FindYXFFileHandleFromCurlHandle(CURL* easy) {
  char* handle = nullptr;
  curl_easy_getinfo(easy, CURLINFO_PRIVATE, &handle);
  return reinterpret_cast<YXFFileHandle*>(handle);
}

// The one place where libcurl's result becomes what a reader sees.
void YXFFileHandle::NoteEndOfTransfer(CURLcode result) {
  if (std::exchange(done, true)) return;
  if (result == CURLE_SSL_CERTPROBLEM || result == CURLE_PEER_FAILED_VERIFICATION) {
    PrintCertificateFailure(path);
  }
  // libcurl takes a connection that closes inside the headers for an empty response.
  if (failure != kErrNone || (result == CURLE_OK && headersComplete)) return;
  const bool tooManyHeaders =
      result == CURLE_RECV_ERROR && !headersComplete && headerTotal > kNearCurlHeaderBound;
  failure = result == CURLE_OUT_OF_MEMORY || tooManyHeaders ? kErrNoMemory : kErrFileGeneral;
}

bool YXFFileHandle::IsSuccessful() const {
  return headersComplete && ResponseCode() < kFirstRedirectStatus;
}

int32_t YXFFileHandle::ResponseCode() const {
  long code = 0;
  if (easy) curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &code);
  return static_cast<int32_t>(code);
}

const char* YXFFileHandle::ContentType() const {
  char* type = nullptr;
  if (easy) curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_TYPE, &type);
  return type;
}
