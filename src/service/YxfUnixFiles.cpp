/*
 * Answers the host's questions about an open file, and changes that file's request, by first
 * turning a host file or a URL into the service's own handle. Procedures that take a file go
 * through `HandleOf`, while the cookie procedures search the service's list of handles by URL.
 * Text meant for a request has its line breaks checked or rewritten before the handle gets it. The
 * connection state concerns no file, and is worked out afresh from the system's interface list at
 * each call.
 */
#include "service/YxfUnixFiles.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cstring>

#include "common/Guard.h"
#include "service/YXFPI.h"
#include "service/YxfFileHandle.h"
#include "service/YxfFileSysUnix.h"
#include "service/YxfUnixState.h"
#include "service/YxfUtil.h"

namespace {

// Null for a file of another file system.
YXFFileHandle* HandleOf(ZSFile file) {
  ZSFileSys fileSys = nullptr;
  ZSFileSysHandle handle = nullptr;
  if (!ZolvSupport_GetFileSysHandle(file, &fileSys, &handle)) return nullptr;
  // The cast holds only for handles of the service's own file system, so the file systems are
  // compared first.
  return fileSys == mdGetYxfZSFileSys() ? static_cast<YXFFileHandle*>(handle) : nullptr;
}

// The oldest open file with exactly this URL.
YXFFileHandle* YXFFindFileHandleForURL(const char* url) {
  if (g_pYXF == nullptr || url == nullptr) return nullptr;
  for (YXFFileHandle* handle : g_pYXF->fileHandles) {
    // A closed handle is passed over even when its URL matches, so that a later open one can still
    // be found.
    if (!handle->IsClosed() && handle->Path().url == url) return handle;
  }
  return nullptr;
}

bool InternalSchemeIsSupported(miUrlScheme scheme) {
  return scheme == kSchemeHttp || scheme == kSchemeHttps || scheme == kSchemeFile;
}

// libcurl ends the last line itself.
std::string_view WithoutLastLineBreaks(std::string_view lines) {
  while (!lines.empty() && HasLineBreak(lines.substr(lines.size() - 1))) lines.remove_suffix(1);
  return lines;
}

// The lines joined by CR LF, whatever ended them before. Nothing when one of them is empty, since
// it would end the request's head (RFC 9112 section 2.1).
std::optional<std::string> EndedByCRLF(std::string_view lines) {
  // "A: 1\nB: 2\r\nC: 3" becomes "A: 1\r\nB: 2\r\nC: 3". A break at the very end would leave an
  // empty last line and so refuse the whole text, which is why the caller trims first.
  std::string ended;
  while (true) {
    const size_t end = std::min(lines.find_first_of("\r\n"), lines.size());
    if (end == 0) return std::nullopt;
    ended += lines.substr(0, end);
    if (end == lines.size()) return ended;
    ended += "\r\n";
    // CR LF goes as one break. If only the CR were dropped, the LF would look like an empty line
    // in the next round.
    lines.remove_prefix(lines.substr(end).starts_with("\r\n") ? end + 2 : end + 1);
  }
}

}  // namespace

char* imp_YXFGetMediaType(ZSFile file) {
  const YXFFileHandle* handle = HandleOf(file);
  return handle != nullptr ? CopyForClient(handle->ContentType()) : nullptr;
}

char* GetResponseHeader(ZSFile file, const char* name) {
  if (name == nullptr || !EqualsIgnoringCase(name, "Content-Type")) return nullptr;
  return imp_YXFGetMediaType(file);
}

int32_t imp_YXFGetResponseStatusCode(ZSFile file) {
  const YXFFileHandle* handle = HandleOf(file);
  return handle != nullptr ? handle->ResponseCode() : 0;
}

const YXFRedirectList* imp_YXFGetRedirectList(ZSFile file) {
  const YXFFileHandle* handle = HandleOf(file);
  return handle != nullptr ? handle->Redirects() : nullptr;
}

ZSFile AttachClient(ZSFile file, YXFClientId client, void* value) {
  YXFFileHandle* handle = HandleOf(file);
  // The file comes back unchanged even when the client is unknown and nothing was attached.
  if (handle != nullptr && GetClientData(client) != nullptr) handle->Attach(client, value);
  return file;
}

ZSBool AddRequestHeader(ZSFile file, const char* name, const char* value) {
  if (name == nullptr || value == nullptr) return false;
  // Name and value must make a single line; a break in either would begin another one.
  if (HasLineBreak(name) || HasLineBreak(value)) return false;
  YXFFileHandle* handle = HandleOf(file);
  // A file of another file system answers true, though nothing is added to it.
  return handle == nullptr || UnlessOutOfMemory(false, [&] {
           return handle->AddHeaderLine(std::string(name) + ": " + value);
         });
}

ZSBool AddMultRequestHeaders(ZSFile file, const char* lines) {
  if (lines == nullptr) return false;
  const std::string_view trimmed = WithoutLastLineBreaks(lines);
  // Nothing to add counts as success. `EndedByCRLF` would refuse the empty text, so this comes
  // before it.
  if (trimmed.empty()) return true;
  YXFFileHandle* handle = HandleOf(file);
  return UnlessOutOfMemory(false, [&] {
    // The lines are checked before the handle is, so a bad list fails for a file of any file
    // system.
    const std::optional<std::string> ended = EndedByCRLF(trimmed);
    return ended && (handle == nullptr || handle->AddHeaderLine(*ended));
  });
}

ZSBool GetCookies(const char* url, char* buffer, uint32_t* size) {
  const YXFFileHandle* handle = YXFFindFileHandleForURL(url);
  if (handle == nullptr || buffer == nullptr || size == nullptr) return false;
  const std::string& text = handle->CookieText();
  // The terminator is copied only if there is room. For the text "a=1", a `*size` of 10 copies
  // four bytes and becomes 3, while a `*size` of 3 copies the three characters alone.
  std::memcpy(buffer, text.c_str(), std::min<size_t>(*size, text.size() + 1));
  *size = std::min(*size, static_cast<uint32_t>(text.size()));
  return true;
}

ZSBool SetCookie(const char* url, const char* cookie) {
  YXFFileHandle* handle = YXFFindFileHandleForURL(url);
  if (handle == nullptr || cookie == nullptr || HasLineBreak(cookie)) return false;
  return UnlessOutOfMemory(false, [&] { return handle->SetCookieText(cookie); });
}

ZSBool imp_YXFSchemeIsSupported(const char* url) {
  miUrlParts parts;
  return Netrova().CrackUrl(url, &parts) == kYXFSuccess &&
         InternalSchemeIsSupported(parts.schemeId);
}

int32_t GetConnectedState() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return kYXFNoInterface;
  const int32_t state = ConnectedStateOf(interfaces);
  freeifaddrs(interfaces);
  return state;
}

int32_t ConnectedStateOf(const ifaddrs* interfaces) {
  // One IPv4 interface that is up settles the answer; one that is down is only remembered while
  // the search goes on. Loopback up and eth0 down give `kYXFInterfacesDown`, and a wlan0 that is
  // up, later in the list, turns that into `kYXFInterfaceUp`.
  int32_t state = kYXFNoInterface;
  for (const ifaddrs* each = interfaces; each != nullptr; each = each->ifa_next) {
    // getifaddrs lists interfaces without an address too, with a null `ifa_addr`.
    const bool hasAddress = each->ifa_addr != nullptr && each->ifa_addr->sa_family == AF_INET;
    if (!hasAddress || (each->ifa_flags & IFF_LOOPBACK) != 0) continue;
    if ((each->ifa_flags & IFF_UP) != 0) return kYXFInterfaceUp;
    state = kYXFInterfacesDown;
  }
  return state;
}
