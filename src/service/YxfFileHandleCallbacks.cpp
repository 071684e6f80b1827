// What libcurl calls while it runs. Nothing here raises, throws or calls a client.
#include <algorithm>
#include <utility>

#include "service/YxfFileHandle.h"
#include "service/YxfFileSysUnix.h"
#include "service/YxfUtil.h"

namespace {

// For all the responses of one transfer together, redirects and trailers included.
constexpr size_t kMaxHeaderBytes = 1 << 20;

YXFFileHandle& HandleOf(void* data) { return *static_cast<YXFFileHandle*>(data); }

}  // namespace

size_t YXFFileHandle::S_WriteDownloadedDataToBuffer(char* bytes, size_t size, size_t count,
                                                    void* handle) {
  return HandleOf(handle).WriteDownloadedDataToBuffer(bytes, static_cast<int32_t>(size * count));
}

size_t YXFFileHandle::S_WriteHeaderToBuffer(char* line, size_t size, size_t count, void* handle) {
  return HandleOf(handle).WriteHeaderToBuffer({line, size * count});
}

size_t YXFFileHandle::S_ReadFunc(char* buffer, size_t size, size_t count, void* handle) {
  return HandleOf(handle).ReadFunc(buffer, size * count);
}

// A redirect or a Digest challenge makes libcurl send the body again.
int YXFFileHandle::S_SeekFunc(void* handle, curl_off_t offset, int origin) {
  if (origin != SEEK_SET || offset != 0) return CURL_SEEKFUNC_CANTSEEK;
  HandleOf(handle).uploadPos = 0;
  return CURL_SEEKFUNC_OK;
}

int YXFFileHandle::S_ProgressFunc(void* handle, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  HandleOf(handle).ProgressFunc();
  return 0;
}

int YXFFileHandle::S_BeforeRequestFunc(void* handle, char*, char*, int, int) {
  YXFFileHandle& self = HandleOf(handle);
  self.headersComplete = false;
  self.sentLogin = false;
  self.NoteBodyLeftBehind();
  self.KeepCookieToOwnHost();
  try {
    self.GiveHeaderLines();
    self.GiveStoredCookies();
  } catch (const std::bad_alloc&) {
    self.failure = kErrNoMemory;
    return CURL_PREREQFUNC_ABORT;
  }
  return CURL_PREREQFUNC_OK;
}

// Only a handle that has been given a login shows what it sends: whether libcurl could answer the
// challenge with it is known only once the request has gone.
int YXFFileHandle::S_DebugFunc(CURL*, curl_infotype type, char* data, size_t size, void* handle) {
  if (type != CURLINFO_HEADER_OUT) return 0;
  for (std::string_view lines(data, size); !lines.empty();) {
    const std::string_view line = lines.substr(0, lines.find('\n'));
    lines.remove_prefix(std::min(line.size() + 1, lines.size()));
    if (!StartsWithIgnoringCase(line, "Authorization:")) continue;
    HandleOf(handle).sentLogin = HandleOf(handle).transferSentLogin = true;
  }
  return 0;
}

size_t YXFFileHandle::WriteDownloadedDataToBuffer(const char* bytes, int32_t length) {
  if (spill->Total() >= kMaxSpill) {
    // A response that is held to its end has no reader to make room.
    if (!IsSuccessful()) return FailForLackOfMemory();
    paused = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  const int32_t taken = queue.empty() ? 0 : queue.front().StoreData(bytes, length);
  const int32_t spilled = spill->StoreSpill(bytes + taken, length - taken);
  if (taken + spilled < length) return FailForLackOfMemory();
  if (spilled > 0) RestIfFarAhead();
  ProgressFunc();
  return length;
}

// Left alone, one run takes megabytes from each fast server, and they pile up in the spills before
// any reader has had its turn.
void YXFFileHandle::RestIfFarAhead() {
  if (!S_InRun || !inMulti) return;
  const int32_t restingSpill = std::max(kMinRestingSpill, kRestingSpillOfAll / S_Transfers);
  if (spill->Total() < restingSpill || std::exchange(resting, true)) return;
  curl_easy_pause(easy.get(), CURLPAUSE_RECV);
}

size_t YXFFileHandle::WriteHeaderToBuffer(std::string_view line) {
  headerTotal += line.size();
  if (headerTotal > kMaxHeaderBytes) return FailForLackOfMemory();
  if (WithoutLineEnd(line).empty() && ResponseCode() >= kFirstFinalStatus) {
    headersComplete = true;
    // libcurl repeats a refused request by itself when the server calls its nonce stale.
    if (ResponseCode() == kStatusUnauthorized && sentLogin && ++count401 >= kMaxRefusals) {
      return GiveUpLogin();
    }
  }
  try {
    NoteHeaderField(line);
    if (!queue.empty()) queue.front().StoreHeader(line);
  } catch (const std::bad_alloc&) {
    return FailForLackOfMemory();
  }
  return line.size();
}

void YXFFileHandle::NoteHeaderField(std::string_view line) {
  constexpr std::string_view kSetCookie = "Set-Cookie:";
  if (StartsWithIgnoringCase(line, kSetCookie)) {
    cookieText = WithoutLineEnd(line.substr(kSetCookie.size()));
  } else if (StartsWithIgnoringCase(line, "Location:")) {
    const auto location = GetHeaderField(line, "Location", 0, TrailingSpace::Trim);
    redirects.AddLocation(CurrentUrl(), std::string(location.value_or("")));
  }
}

// The file's own, or the one that redirects have led to.
const char* YXFFileHandle::CurrentUrl() const {
  char* url = nullptr;
  curl_easy_getinfo(easy.get(), CURLINFO_EFFECTIVE_URL, &url);
  return url;
}

size_t YXFFileHandle::ReadFunc(char* buffer, size_t size) {
  const size_t given =
      uploadData.Bytes().copy(buffer, size, std::min(uploadPos, GetUploadDataSize()));
  uploadPos += given;
  return given;
}

// A transfer outside the multi handle would hold the thread until its end, so it lets the viewer
// handle its events.
void YXFFileHandle::ProgressFunc() {
  if (!inMulti) YXFYield(this);
}

// Answers what makes libcurl end the transfer.
size_t YXFFileHandle::FailForLackOfMemory() {
  failure = kErrNoMemory;
  return CURL_WRITEFUNC_ERROR;
}
