/*
 * Holds the single state object of the service and starts it. `YXFInitialize` sets up libcurl,
 * then the state, whose constructor finds or creates the cookie file, and then the cycle adapter;
 * a later call makes only what is still missing. Files that close leave their easy handles here
 * for the next ones to take.
 */
#include "service/YxfUnixState.h"

#include <gtk/gtk.h>

#include <utility>

#include "common/Guard.h"
#include "common/HostOwners.h"
#include "foundation/zolvaneallocator.h"
#include "foundation/zolvidlecycleprovider.h"
#include "service/YxfFileHandle.h"
#include "service/YxfFileSysUnix.h"
#include "zolvane/view.h"

_t_YXFServiceState* g_pYXF;

namespace {

constexpr int32_t kStarted = 0;
constexpr int32_t kNotStarted = -1;
constexpr int32_t kNoMemoryForState = -2;

constexpr int kMaxEventsPerYield = 500;

// Stays in `gCURLcode` until `curl_global_init` has been called, which keeps later starts from
// calling it again.
constexpr int32_t kCurlNotInitialised = 65;
int32_t gCURLcode = kCurlNotInitialised;

bool CreateCookieFile(ZSFileSys fileSys, ZSPathName path) {
  ZSFileSys folderFileSys = nullptr;
  ZSPathName folder = nullptr;
  const ZVPathStatus status = ZolvView_GetAppFolderPath(ZVFolderScope::User, ZVFolder::Settings,
                                                        true, &folderFileSys, &folder);
  // Only the status of the folder lookup is needed, so its path is released at once.
  if (folder != nullptr) ZolvSupport_ReleasePathName(folderFileSys, folder);

  ZSFile file = nullptr;
  return status == ZVPathStatus::Found &&
         ZolvSupport_OpenFile(fileSys, path, kZSFileCreate, &file) == kErrNone &&
         ZolvSupport_CloseFile(file) == kErrNone;
}

std::optional<std::string> FindOrCreateCookieFile() {
  ZSFileSys fileSys = nullptr;
  ZSPathName path = nullptr;
  HostString text;
  // The path and its file system are declared outside this block, so the path is released below
  // even when an error cuts the block short. The text is then still empty, and no cookie file is
  // answered.
  IgnoringErrors([&] {
    const ZVPathStatus status = ZolvView_GetAppFilePath(ZVFolderScope::User, ZVFolder::Settings,
                                                        "cookies.txt", &fileSys, &path);
    if (status == ZVPathStatus::Found ||
        (status == ZVPathStatus::Missing && CreateCookieFile(fileSys, path))) {
      text.reset(ZolvSupport_PathToString(fileSys, path, nullptr));
    }
  });
  if (path != nullptr) ZolvSupport_ReleasePathName(fileSys, path);
  if (!text) return std::nullopt;
  return text.get();
}

// Null when any piece cannot be made.
VELKSafeRefcountPointer<VELKHFTCycleProviderAdapter> NewCycleAdapter() {
  try {
    const VELKRefcountPointer<AllocatorBase> allocator(new ZolvaneAllocator);
    const bool runWhenBlocked = true;
    const auto provider =
        ZolvaneIdleCycleProvider::Create(allocator, runWhenBlocked, nullptr, nullptr);
    return VELKHFTCycleProviderAdapter::Create(allocator, provider);
  } catch (...) {
    return {};
  }
}

}  // namespace

// `multiHandle` is declared before `fdManager`, so its default initializer has already run when
// the manager takes it. Members are set in the order of their declaration, not of this list.
_t_YXFServiceState::_t_YXFServiceState(YXFYieldProc yieldProc)
    : fileSys(mdGetYxfZSFileSys()),
      yieldProc(yieldProc),
      cookieFile(FindOrCreateCookieFile()),
      fdManager(multiHandle, YXFFileHandle::DoDataTransfer) {}

// The slots below `count` hold handles. Counting down first makes the last of them the one that is
// moved out.
CurlEasy SpareEasyHandles::Take() { return count > 0 ? std::move(spares[--count]) : CurlEasy(); }

void SpareEasyHandles::GiveBack(CurlEasy easy) {
  if (!easy || count == spares.size()) return;
  // This also drops the list of cookie files, which each use of the handle would lengthen.
  curl_easy_setopt(easy.get(), CURLOPT_COOKIEFILE, nullptr);
  curl_easy_reset(easy.get());
  spares[count++] = std::move(easy);
}

int32_t YXFInitialize(YXFYieldProc yieldProc) {
  if (yieldProc == nullptr) return kNotStarted;
  if (gCURLcode == kCurlNotInitialised) gCURLcode = curl_global_init(CURL_GLOBAL_ALL);

  if (g_pYXF == nullptr) {
    g_pYXF = UnlessOutOfMemory<_t_YXFServiceState*>(
        nullptr, [&] { return new _t_YXFServiceState(yieldProc); });
    if (g_pYXF == nullptr) return kNoMemoryForState;
  }
  // Made apart from the state, which survives a failure here, so that the next call has only the
  // adapter left to try.
  if (!g_pYXF->cycleAdapter) g_pYXF->cycleAdapter = NewCycleAdapter();
  if (!g_pYXF->cycleAdapter) return kNotStarted;
  // Reached only when every piece exists, so a failed start is not counted.
  ++g_pYXF->initCount;
  return kStarted;
}

void YieldProc() {
  // Handling an event can queue further ones, so the limit is what ends the loop for certain.
  for (int events = 0; events < kMaxEventsPerYield && gtk_events_pending(); ++events) {
    gtk_main_iteration();
  }
}
