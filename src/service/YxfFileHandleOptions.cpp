// How a file's easy handle is set up.
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>

#include "common/Guard.h"
#include "common/ProxyPreferences.h"
#include "common/miURLUtils.h"
#include "service/YxfFileHandle.h"
#include "service/YxfUnixState.h"
#include "service/YxfUtil.h"

namespace {

constexpr const char* kUserAgent =
    "Mozilla/5.0 (X11; U; Linux i686; en-US; rv:1.7.8) Gecko/20050524 Fedora/1.0.4-4 Firefox/1.0.4";
constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 30;
constexpr long kVerifyHostName = 2;
constexpr long kReceiveBufferSize = 64 << 10;
constexpr long kSendBufferSize = 512 << 10;
constexpr std::chrono::seconds kLookAgainAfter{1};

enum class Bundle { Absent, Present, Unusable };

// Only a name that leads to nothing means that there is no bundle. Whatever else stops the look-up,
// or a file that is not a regular one, may hide a bundle that does not vouch for the server, and a
// FIFO would hold its reader for good.
Bundle LookUp(const std::string& file) {
  struct stat found = {};
  if (stat(file.c_str(), &found) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? Bundle::Absent : Bundle::Unusable;
  }
  return S_ISREG(found.st_mode) ? Bundle::Present : Bundle::Unusable;
}

// Every open asks, and looking for the file each time made small transfers measurably slower. So an
// answer stands for a second: a file put in place or taken away counts from then on.
Bundle LookUpNowAndThen(const std::string& file) {
  using Clock = std::chrono::steady_clock;
  static std::string lastFile;
  static Bundle lastAnswer = Bundle::Absent;
  static Clock::time_point lastLook;
  const Clock::time_point now = Clock::now();
  if (file == lastFile && now - lastLook < kLookAgainAfter) return lastAnswer;
  lastAnswer = LookUp(file);
  lastFile = file;
  lastLook = now;
  return lastAnswer;
}

}  // namespace

ZSErrorCode YXFFileHandle::Open(std::string_view applicationFolder) {
  SetCertificateFolder(applicationFolder);
  requestUrl = path.url;
  if (!CreateEasyHandle()) return kErrNoMemory;
  SetOption(CURLOPT_FOLLOWLOCATION, 1L);
  SetOption(CURLOPT_MAXREDIRS, kMaxRedirects);
  SetOption(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  redirects = RedirectList(path.url);
  state = State::ToStart;
  return kErrNone;
}

bool YXFFileHandle::SetCookieText(std::string_view text) {
  if (!easy) return false;
  cookieText = cookieToSend = text;
  return curl_easy_setopt(easy.get(), CURLOPT_COOKIE, cookieToSend.c_str()) == CURLE_OK;
}

long YXFFileHandle::RedirectsFollowed() const {
  long count = 0;
  curl_easy_getinfo(easy.get(), CURLINFO_REDIRECT_COUNT, &count);
  return count;
}

// Left to itself, libcurl sends the cookie text to whichever host a redirect names.
void YXFFileHandle::KeepCookieToOwnHost() {
  if (RedirectsFollowed() == 0 || cookieToSend.empty()) return;

  miUrlParts parts;
  const bool isOwnHost = miCrackUrl(CurrentUrl(), &parts) == kYXFSuccess &&
                         EqualsIgnoringCase(HostOf(parts), path.Host());
  SetOption(CURLOPT_COOKIE, isOwnHost ? cookieToSend.c_str() : nullptr);
}

// A redirect that libcurl follows sends no body after a 303, nor after a 301 or 302 when the body
// goes as fields, as that of every verb but PUT does. Until this request is answered, the response
// code is the redirect's.
void YXFFileHandle::NoteBodyLeftBehind() {
  if (RedirectsFollowed() == 0) return;
  const int32_t code = ResponseCode();
  const bool dropsFields = code == kStatusMovedPermanently || code == kStatusFound;
  if (code == kStatusSeeOther || (dropsFields && verb != Verb::Put)) sendsBody = false;
}

// A viewer that ships a bundle trusts it, and the hashed certificates beside it, alone. One that
// ships none leaves libcurl its own trust, the system's, since trusting an absent file would trust
// nothing. Where the bundle cannot be looked up, or is no regular file, nothing is trusted.
void YXFFileHandle::SetCertificateFolder(std::string_view applicationFolder) {
  if (applicationFolder.empty()) return;
  std::string folder = std::string(applicationFolder) + "/Cert/";
  std::string bundle = folder + "curl-ca-bundle.crt";
  switch (LookUpNowAndThen(bundle)) {
    case Bundle::Absent:
      return;
    case Bundle::Unusable:
      trust = Trust::Nothing;
      return;
    case Bundle::Present:
      trust = Trust::ViewersFolder;
      caPath = std::move(folder);
      caFile = std::move(bundle);
      return;
  }
}

// The server and a proxy reached over TLS are judged alike. Told of neither a bundle nor a folder,
// libcurl has no certificate to trust, and refuses every peer as it refuses one that its trust does
// not vouch for, without reading any file.
void YXFFileHandle::SetTrustOptions(CURLoption bundleOption, CURLoption folderOption) {
  if (trust == Trust::System) return;
  const bool trustsFolder = trust == Trust::ViewersFolder;
  SetOption(bundleOption, trustsFolder ? caFile.c_str() : nullptr);
  SetOption(folderOption, trustsFolder ? caPath.c_str() : nullptr);
}

bool YXFFileHandle::CreateEasyHandle() {
  CurlEasy fresh = g_pYXF->spareEasyHandles.Take();
  if (!fresh) fresh.reset(curl_easy_init());
  if (!fresh) return false;
  g_pYXF->spareEasyHandles.GiveBack(std::exchange(easy, std::move(fresh)));
  offersLogin = sentLogin = transferSentLogin = false;

  SetOption(CURLOPT_USERAGENT, kUserAgent);
  if (!SetProxyOptions()) return false;
  SetVerbOptions();
  SetOption(CURLOPT_URL, requestUrl.c_str());
  SetOption(CURLOPT_SHARE, g_pYXF->shareHandle);
  SetCallbackOptions();
  SetTrustOptions(CURLOPT_CAINFO, CURLOPT_CAPATH);
  SetOption(CURLOPT_SSL_VERIFYHOST, kVerifyHostName);
  SetOption(CURLOPT_BUFFERSIZE, kReceiveBufferSize);
  // A paused HTTP/2 stream goes on filling libcurl's memory, past the bound on the spill.
  SetOption(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
  // Otherwise closing a file waits for the resolver to answer.
  SetOption(CURLOPT_QUICK_EXIT, 1L);
  // libcurl's sends raise no SIGPIPE, so it need not swap the viewer's handler at every run.
  SetOption(CURLOPT_NOSIGNAL, 1L);
  return true;
}

// The retry follows no redirects and sends no cookie text.
bool YXFFileHandle::RecreateEasyHandle() {
  return UnlessOutOfMemory(false, [&] {
    const char* installFolder = std::getenv("ZOLV_INSTALL_DIR");
    if (trust == Trust::System && installFolder != nullptr) SetCertificateFolder(installFolder);
    if (!CreateEasyHandle()) return false;
    SetBodyOptions();
    SetupAuthenticationInfo();
    return true;
  });
}

// False when the user's choice cannot be read, since going on might bypass the proxy.
bool YXFFileHandle::SetProxyOptions() {
  ProxyPreferences proxy;
  if (ReadProxyPreferences(proxy) != kErrNone) return false;
  if (proxy.isDirect || !proxy.host) return true;
  SetOption(CURLOPT_PROXY, proxy.host.get());
  SetOption(CURLOPT_PROXYPORT, long{proxy.port});
  // A proxy reached over TLS sees every request, its cookies and its logins.
  SetTrustOptions(CURLOPT_PROXY_CAINFO, CURLOPT_PROXY_CAPATH);
  return true;
}

// The empty name switches cookies on without a file; the file's own are given host by host. Short
// of memory, libcurl is left to read the file itself.
void YXFFileHandle::SetCookieFileOption() {
  if (!g_pYXF->cookieFile) return;
  YxfCookieFile& file = *g_pYXF->cookieFile;
  const bool isRead = file.Refresh();
  SetOption(CURLOPT_COOKIEFILE, isRead ? "" : file.Path().c_str());
  storedCookies.Start(isRead ? file.LastRead() : nullptr);
}

// Before each request, since a redirect may lead to a host that has cookies of its own.
void YXFFileHandle::GiveStoredCookies() {
  if (!storedCookies.HasLinesLeft()) return;
  storedCookies.ForHost(g_pYXF->cookieFile->HostOf(CurrentUrl()), [this](const std::string& line) {
    SetOption(CURLOPT_COOKIELIST, line.c_str());
  });
}

void YXFFileHandle::SetVerbOptions() {
  if (verb == Verb::Put && sendsBody) {
    SetOption(CURLOPT_UPLOAD, 1L);
    SetOption(CURLOPT_UPLOAD_BUFFERSIZE, kSendBufferSize);
  }
  if (!path.customVerb) return;  // An open refuses an empty one.
  SetOption(CURLOPT_CUSTOMREQUEST, path.customVerb->c_str());
  if (EqualsIgnoringCase(*path.customVerb, "HEAD")) SetOption(CURLOPT_NOBODY, 1L);
}

void YXFFileHandle::SetBodyOptions() {
  const auto uploadSize = static_cast<curl_off_t>(GetUploadDataSize());
  uploadPos = 0;
  if (verb == Verb::Put && sendsBody) SetOption(CURLOPT_INFILESIZE_LARGE, uploadSize);
  // Another verb sends what was written in the same way, and nothing when nothing was.
  const bool postsFields = verb == Verb::Post || (verb == Verb::Other && uploadSize > 0);
  if (postsFields && sendsBody) {
    SetOption(CURLOPT_POSTFIELDS, GetUploadData());
    SetOption(CURLOPT_POSTFIELDSIZE_LARGE, uploadSize);
  }
}

void YXFFileHandle::SetCallbackOptions() {
  const auto setCallback = [this](CURLoption option, auto callback, CURLoption dataOption) {
    SetOption(option, callback);
    SetOption(dataOption, this);
  };
  setCallback(CURLOPT_WRITEFUNCTION, S_WriteDownloadedDataToBuffer, CURLOPT_WRITEDATA);
  setCallback(CURLOPT_HEADERFUNCTION, S_WriteHeaderToBuffer, CURLOPT_HEADERDATA);
  setCallback(CURLOPT_READFUNCTION, S_ReadFunc, CURLOPT_READDATA);
  setCallback(CURLOPT_SEEKFUNCTION, S_SeekFunc, CURLOPT_SEEKDATA);
  setCallback(CURLOPT_XFERINFOFUNCTION, S_ProgressFunc, CURLOPT_XFERINFODATA);
  setCallback(CURLOPT_PREREQFUNCTION, S_BeforeRequestFunc, CURLOPT_PREREQDATA);
  SetOption(CURLOPT_NOPROGRESS, 0L);
  SetOption(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);  // A proxy's lines are not the server's.
  SetOption(CURLOPT_PRIVATE, this);
}
