// The state of the running service.
#pragma once

#include <curl/curl.h>

#include <array>
#include <list>
#include <optional>
#include <string>

#include "foundation/velkhftcycleprovideradapter.h"
#include "service/CurlOwners.h"
#include "service/YXFAuth.h"
#include "service/YXFClnt.h"
#include "service/YxfCookieFile.h"
#include "service/YxfFileHandleWatches.h"
#include "service/YxfUnix.h"

class YXFFileHandle;

// The easy handles of closed files. One keeps libcurl's buffer and what else a new handle would set
// up again, and so costs less than a new one for each small transfer.
class SpareEasyHandles {
 public:
  // Null when none is spare.
  CurlEasy Take();
  // Keeps the handle, cleared of its options and its cookies, unless enough are kept.
  void GiveBack(CurlEasy easy);

 private:
  std::array<CurlEasy, 4> spares;
  size_t count = 0;
};

struct _t_YXFServiceState {
  explicit _t_YXFServiceState(YXFYieldProc yieldProc);

  ZSFileSys fileSys;
  uint32_t initCount = 0;
  uint32_t openCount = 0;
  CURLM* multiHandle = curl_multi_init();  // Every transfer runs in it and shares its connections.
  CURLSH* shareHandle = curl_share_init();
  SpareEasyHandles spareEasyHandles;
  bool active = true;
  YXFYieldProc yieldProc;
  const char* userAgent = "Mozilla/3.0 (compatible; Zolvane 7.0; Windows)";  // Not the one sent.
  std::optional<YxfCookieFile> cookieFile;
  YXFClientId nextClientId = 1;
  std::list<_t_YXFClientData> clients;
  std::list<KeyReference> credentials;    // Newest first.
  std::list<YXFFileHandle*> fileHandles;  // Oldest first. Each enters and leaves by itself.
  VELKSafeRefcountPointer<VELKHFTCycleProviderAdapter> cycleAdapter;
  UnixFileDescriptorManager fdManager;
};

// Null until `YXFInitialize` has run; never freed.
extern _t_YXFServiceState* g_pYXF;
