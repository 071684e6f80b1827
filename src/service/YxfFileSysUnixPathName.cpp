/*
 * Turns URL texts or open-data records into path names, which stay in a process-wide list and go
 * to the host as opaque pointers. Creation canonicalizes the URL, cracks it into parts that point
 * into the stored text and, for a file: URL, unescapes the local name. Whatever replaces the text
 * must crack it again, as EscapeSpaces does. The verb and the cycle provider may be left open at
 * creation and settled when a file is opened.
 */
#include "service/YxfFileSysUnixPathName.h"

#include <cstring>
#include <forward_list>

#include "common/Guard.h"
#include "common/miURLUtils.h"
#include "service/CurlOwners.h"
#include "service/YXFPI.h"
#include "service/YxfUnixState.h"
#include "service/YxfUtil.h"

namespace {

constexpr size_t kMaxCustomVerbLength = 63;

// A host may go on using a path name that it has disposed of, so none is ever freed.
auto& gPathNames = *new std::forward_list<_t_YXFPathName>;

std::optional<std::string> Canonicalize(const char* text) {
  auto size = static_cast<int32_t>(std::strlen(text) + 1);
  std::string url(size, '\0');
  YXFError error = kYXFSuccess;
  // The buffer first has the size of the input and its terminator. When that fails, the second and
  // last try uses the size that the first has left in `size`.
  if (!miCanonicalizeUrl(text, url.data(), &size, &error)) {
    url.resize(size);
    if (!miCanonicalizeUrl(text, url.data(), &size, &error)) return std::nullopt;
  }
  url.resize(size);
  return url;
}

std::string Unescape(std::string_view text) {
  int length = 0;
  const CurlString bytes(
      curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length));
  // Reported as an exception, which YXFCreatePathName turns into a null path name.
  if (!bytes) throw std::bad_alloc();
  // The length is passed on because an unescaped %00 would otherwise end the string early.
  return {bytes.get(), static_cast<size_t>(length)};
}

_t_YXFPathName* MakePathNameFromCstring(const char* text) {
  std::optional<std::string> url = text != nullptr ? Canonicalize(text) : std::nullopt;
  if (!url) return nullptr;

  // Made in a list of its own, so that an early return or an exception frees it. The splice later
  // relinks the node without moving it; `parts` points into `url`, whose text may lie inside the
  // object itself.
  std::forward_list<_t_YXFPathName> made(1);
  _t_YXFPathName& path = made.front();
  path.url = std::move(*url);
  if (miCrackUrl(path.url.c_str(), &path.parts) != kYXFSuccess) return nullptr;
  if (path.parts.schemeId == kSchemeFile && path.parts.path != nullptr) {
    path.localPath = Unescape(FileNameOf(path.parts));
  }
  gPathNames.splice_after(gPathNames.before_begin(), made);
  return &path;
}

void SetVerb(_t_YXFPathName& path, std::string_view text) {
  for (const Verb verb : {Verb::Get, Verb::Put, Verb::Post}) {
    if (!StartsWithIgnoringCase(text, NameOf(verb))) continue;
    path.verb = verb;
    return;
  }
  // `verb` stays `Other`, and the presence of this text is what tells a custom verb from none.
  path.customVerb = text.substr(0, kMaxCustomVerbLength);
}

_t_YXFPathName* MakePathNameFromOpenData(const YXFOpenData& data) {
  _t_YXFPathName* path = MakePathNameFromCstring(data.url);
  if (path == nullptr) return nullptr;
  if (data.verb != nullptr) SetVerb(*path, data.verb);
  // The record states its own size, and the field is read only when the record reaches past the
  // field's start.
  if (data.size > offsetof(YXFOpenData, cycleProvider)) path->cycleProvider = data.cycleProvider;
  return path;
}

// Changes spaces and nothing else, so existing escapes are not escaped twice: "a b%20c" becomes
// "a%20b%20c".
std::string PercentEncodeURLFor(std::string_view text) {
  std::string encoded;
  for (const char byte : text) {
    if (byte == ' ') {
      encoded += "%20";
    } else {
      encoded += byte;
    }
  }
  return encoded;
}

}  // namespace

// The fragment is a place inside the file.
std::string_view FileNameOf(const miUrlParts& parts) {
  if (parts.path == nullptr) return {};
  const std::string_view rest = parts.path;  // To the end of the URL.
  // Both pointers lead into the same URL text, so their difference is the length up to the
  // fragment.
  return rest.substr(0, parts.fragment != nullptr ? parts.fragment - parts.path : rest.size());
}

const char* NameOf(Verb verb) {
  // In the order of the enumerators, whose values are the indices.
  constexpr const char* kNames[] = {"POST", "PUT", "GET", ""};
  return kNames[static_cast<size_t>(verb)];
}

ZSPathName YXFCreatePathName(ZSAtom kind, const void* specification) {
  if (kind != Cstring_K && kind != YXFOpenData_K) RaiseError(kErrBadArgument);
  if (specification == nullptr) return nullptr;
  const auto* openData =
      kind == YXFOpenData_K ? static_cast<const YXFOpenData*>(specification) : nullptr;
  // A larger record than this one is refused, while a smaller one is accepted.
  if (openData != nullptr && openData->size > sizeof(YXFOpenData)) RaiseError(kErrBadArgument);

  auto* path = UnlessOutOfMemory<_t_YXFPathName*>(nullptr, [&] {
    return openData != nullptr ? MakePathNameFromOpenData(*openData)
                               : MakePathNameFromCstring(static_cast<const char*>(specification));
  });
  if (path == nullptr) return nullptr;
  // The caller's provider is acquired only once the path name is certain to exist.
  // EnsureCycleProvider then has nothing to do; it acts when none was given.
  if (path->cycleProvider != nullptr) path->cycleProvider->acquire(path->cycleProvider);
  // Failure is passed over here, because OpenRemote tries again at each open.
  EnsureCycleProvider(*path);
  return reinterpret_cast<ZSPathName>(path);
}

ZSPathName YXFCopyPathName(ZSPathName path) {
  if (path != nullptr) ++PathNameOf(path)->refCount;
  return path;
}

char* YXFURLFromPath(ZSPathName path) {
  if (path == nullptr || PathNameOf(path)->url.empty()) return nullptr;
  return CopyForClient(PathNameOf(path)->url.c_str());
}

bool EnsureCycleProvider(_t_YXFPathName& path) {
  if (path.cycleProvider != nullptr) return true;
  if (g_pYXF == nullptr || !g_pYXF->cycleAdapter) return false;
  path.cycleProvider = g_pYXF->cycleAdapter->getHFTCycleProvider();
  path.cycleProvider->acquire(path.cycleProvider);
  return true;
}

void EscapeSpaces(_t_YXFPathName& path) {
  if (path.url.find(' ') == std::string::npos) return;
  path.url = PercentEncodeURLFor(path.url);
  miCrackUrl(path.url.c_str(), &path.parts);
}
