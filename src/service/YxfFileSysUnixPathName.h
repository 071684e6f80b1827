// The path names of the network file system, which are URLs.
#pragma once

#include <optional>
#include <string>

#include "netrova/opendata.h"
#include "netrova/url.h"

enum class Verb : int32_t { Post = 0, Put = 1, Get = 2, Other = 3 };

// As it is sent; empty for `Other`.
const char* NameOf(Verb verb);

inline std::string_view HostOf(const miUrlParts& parts) {
  return {parts.host, static_cast<size_t>(parts.hostLength)};
}

// The escaped name of the file that a file: URL names: its path and query, without the fragment.
// Empty when the URL has no path.
std::string_view FileNameOf(const miUrlParts& parts);

// Lives, at a fixed address, until the process ends.
struct _t_YXFPathName {
  std::string url;        // Canonical; from the first open on, its spaces are escaped too.
  std::string localPath;  // Of a file: URL, its `FileNameOf` unescaped.
  miUrlParts parts = {};  // Points into `url`.
  // `Other` is `customVerb` when there is one, and otherwise leaves the choice to each open.
  Verb verb = Verb::Other;
  HFTCycleProvider* cycleProvider = nullptr;
  std::optional<std::string> customVerb;
  uint32_t refCount = 1;

  std::string_view Host() const { return HostOf(parts); }
};

inline _t_YXFPathName* PathNameOf(ZSPathName path) {
  return reinterpret_cast<_t_YXFPathName*>(path);
}

// Null for a malformed URL or when memory is short. Raises `kErrBadArgument` for an unknown kind.
ZSPathName YXFCreatePathName(ZSAtom kind, const void* specification);
ZSPathName YXFCopyPathName(ZSPathName path);
// A copy for the caller to free; null when the URL is empty.
char* YXFURLFromPath(ZSPathName path);

// Gives a path name that has no cycle provider the service's. False when it still has none.
bool EnsureCycleProvider(_t_YXFPathName& path);

// Makes the URL fit to be sent.
void EscapeSpaces(_t_YXFPathName& path);
