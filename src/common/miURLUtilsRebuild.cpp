#include <glib.h>

#include <algorithm>

#include "common/AsciiCase.h"
#include "common/miURLUtilsInternal.h"
#include "common/miUtils.h"

namespace {

using std::string_view;

// Writes a URL piece by piece, or only measures it when `out` is null.
struct UrlWriter {
  char* out;
  size_t length = 0;

  void Put(string_view text) {
    if (out != nullptr) std::ranges::copy(text, out + length);
    length += text.size();
  }

  // Only ASCII letters have case in a scheme or a host name, whatever the locale says.
  void PutLowered(string_view text) {
    if (out != nullptr) std::ranges::transform(text, out + length, g_ascii_tolower);
    length += text.size();
  }
};

bool HasLogin(const miUrlParts& url) { return url.userLength > 0 || url.passwordLength > 0; }

bool HasAuthority(const miUrlParts& url) {
  return HasLogin(url) || url.hostLength > 0 || !PortIsDefault(&url);
}

// Whether a path without an authority before it would name a scheme of its own. A URL of a scheme
// that cracking does not know keeps that scheme, but "http:a:b" is the relative reference "a:b".
bool PathReadsAsScheme(const miUrlParts& url) {
  if (url.schemeId == kSchemeOther) return false;
  const string_view path = kUrlPath.Of(url);
  return path.substr(0, path.find('/')).find(':') != string_view::npos;
}

void WriteAuthority(const miUrlParts& url, UrlWriter& writer) {
  writer.Put(kUrlUser.Of(url));
  if (url.passwordLength > 0) writer.Put(":");
  writer.Put(kUrlPassword.Of(url));
  // Without this mark, an "@" inside the host would make a login of its first half.
  if (HasLogin(url) || kUrlHost.Of(url).find('@') != string_view::npos) writer.Put("@");
  writer.PutLowered(kUrlHost.Of(url));
  if (PortIsDefault(&url)) return;
  char digits[sizeof "-2147483648"];
  writer.Put(":");
  writer.Put(miItoa(url.port, digits));
}

size_t WriteUrl(const miUrlParts& url, char* out) {
  UrlWriter writer{out};
  writer.PutLowered(kUrlScheme.Of(url));
  if (url.schemeLength > 0) writer.Put(":");
  if (HasAuthority(url)) {
    writer.Put("//");
    WriteAuthority(url, writer);
    if (!kUrlPath.Of(url).starts_with('/')) writer.Put("/");
  } else if (url.schemeId == kSchemeFile) {
    writer.Put("//");
  } else if (kUrlPath.Of(url).starts_with("//")) {
    writer.Put("/.");  // RFC 3986 section 3.3: else the path's first segment would be a host.
  } else if (PathReadsAsScheme(url)) {
    writer.Put("./");  // RFC 3986 section 4.2: else the path's first segment would be a scheme.
  }
  for (const UrlPart& part : {kUrlPath, kUrlQuery, kUrlFragment}) writer.Put(part.Of(url));
  return writer.length;
}

// Hands the rebuilt URL to the caller, or the size that it needs.
YXFError Deliver(const miUrlParts& url, char* out, int32_t& size) {
  const int32_t length = GetUrlLength(&url);
  if (length >= size) {
    size = length + 1;
    return kYXFBufferTooSmall;
  }
  if (out == nullptr) return kYXFNullArgument;
  GetUrlAsString(&url, out);
  size = length;
  return kYXFSuccess;
}

// The same, with the canonical form of `directory` and the URL's path as its path.
YXFError DeliverBelow(string_view directory, miUrlParts url, char* out, int32_t& size) {
  if (url.pathLength == 0) return Deliver(url, out, size);
  const HostString path = WorkingCopy(directory, kUrlPath.Of(url));
  if (!path) return kYXFNoMemory;
  CanonicalizePath(path.get(), false);
  kUrlPath.Set(url, path.get());
  return Deliver(url, out, size);
}

YXFError Canonicalize(const char* text, char* out, int32_t* size) {
  if (size == nullptr) return kYXFNullArgument;
  miUrlParts url;
  if (const YXFError error = miCrackUrl(text, &url)) return error;
  return DeliverBelow({}, url, out, *size);
}

// Fills in what `url` leaves to its base.
YXFError DeliverResolved(const miUrlParts& base, miUrlParts url, char* out, int32_t& size) {
  const auto inherit = [&](const UrlPart& part) { part.Set(url, part.Of(base)); };
  const bool ownAuthority = HasAuthority(url);
  url.schemeId = base.schemeId;
  inherit(kUrlScheme);
  if (ownAuthority) {
    if (url.port == 0) GetDefaultPortForScheme(url.schemeId, &url.port);
    return Deliver(url, out, size);
  }

  for (const UrlPart& part : {kUrlUser, kUrlPassword, kUrlHost}) inherit(part);
  url.port = base.port;
  if (url.pathLength == 0) {
    inherit(kUrlPath);
    if (url.queryLength == 0) inherit(kUrlQuery);
    return Deliver(url, out, size);
  }
  if (kUrlPath.Of(url).starts_with('/')) return Deliver(url, out, size);

  const string_view basePath = kUrlPath.Of(base);
  const size_t slash = basePath.rfind('/');
  return DeliverBelow(basePath.substr(0, slash != string_view::npos ? slash + 1 : 0), url, out,
                      size);
}

YXFError Combine(const char* baseText, const char* relativeText, char* out, int32_t* size) {
  if (baseText == nullptr || relativeText == nullptr || out == nullptr || size == nullptr) {
    return kYXFNullArgument;
  }
  if (IsMarkedString(baseText) || IsMarkedString(relativeText)) return kYXFFailed;
  WorkingUrl base;
  WorkingUrl relative;
  if (const YXFError error = base.Load(baseText)) return error;
  if (const YXFError error = relative.Load(relativeText)) return error;

  if (*baseText == '\0') return Deliver(relative.parts, out, *size);
  // A reference that names another scheme stands alone, also when cracking read it leniently as
  // relative; one that names the base's is relative (RFC 3986 section 5.2.2).
  const string_view scheme = WrittenScheme(relative.text.get());
  if (!scheme.empty() && !EqualsIgnoringCase(scheme, WrittenScheme(base.text.get()))) {
    kUrlScheme.Set(relative.parts, scheme);
    return Deliver(relative.parts, out, *size);
  }
  if (*relativeText == '\0') return Deliver(base.parts, out, *size);
  return DeliverResolved(base.parts, relative.parts, out, *size);
}

}  // namespace

ZSBool PortIsDefault(const miUrlParts* parts) {
  int32_t port = 0;
  GetDefaultPortForScheme(parts->schemeId, &port);
  return parts->port == port;
}

int32_t GetUrlLength(const miUrlParts* parts) {
  return static_cast<int32_t>(WriteUrl(*parts, nullptr));
}

void GetUrlAsString(const miUrlParts* parts, char* out) { out[WriteUrl(*parts, out)] = '\0'; }

ZSBool miCanonicalizeUrl(const char* url, char* out, int32_t* size, YXFError* error) {
  if (error == nullptr) return false;
  *error = Canonicalize(url, out, size);
  if (*error != kYXFSuccess) return false;
  // For the empty URL this leaves an error number behind, although the call succeeds.
  InPlaceNormalizeDosPathToURL(out, *size, error);
  return true;
}

ZSBool miCombineUrl(const char* base, const char* relative, char* out, int32_t* size,
                    YXFError* error) {
  if (error == nullptr) return false;
  *error = Combine(base, relative, out, size);
  return *error == kYXFSuccess;
}
