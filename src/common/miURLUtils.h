// Splitting, rebuilding, combining and comparing URLs, as bytes and without decoding escapes.
// Nothing here raises, and no block outlives a call.
#pragma once

#include <string_view>

#include "netrova/errors.h"
#include "netrova/url.h"

// These four are slots of the "Netrova" table, and netrova/netrova.h describes them. They write to
// `out` only on success.
YXFError miCrackUrl(const char* url, miUrlParts* parts);
ZSBool miCanonicalizeUrl(const char* url, char* out, int32_t* size, YXFError* error);
ZSBool miCombineUrl(const char* base, const char* relative, char* out, int32_t* size,
                    YXFError* error);
miUrlRelation miCompareUrl(const char* first, const char* second, uint32_t flags, YXFError* error);

// One of the texts of a cracked URL: `kUrlHost.Of(parts)`.
struct UrlPart {
  int32_t miUrlParts::*length;
  const char* miUrlParts::*text;

  std::string_view Of(const miUrlParts& parts) const {
    return {parts.*text, static_cast<size_t>(parts.*length)};
  }

  void Set(miUrlParts& parts, std::string_view value) const {
    parts.*length = static_cast<int32_t>(value.size());
    parts.*text = value.empty() ? nullptr : value.data();
  }
};

inline constexpr UrlPart kUrlScheme = {&miUrlParts::schemeLength, &miUrlParts::scheme};
inline constexpr UrlPart kUrlUser = {&miUrlParts::userLength, &miUrlParts::user};
inline constexpr UrlPart kUrlPassword = {&miUrlParts::passwordLength, &miUrlParts::password};
inline constexpr UrlPart kUrlHost = {&miUrlParts::hostLength, &miUrlParts::host};
inline constexpr UrlPart kUrlPath = {&miUrlParts::pathLength, &miUrlParts::path};
inline constexpr UrlPart kUrlQuery = {&miUrlParts::queryLength, &miUrlParts::query};
inline constexpr UrlPart kUrlFragment = {&miUrlParts::fragmentLength, &miUrlParts::fragment};

// False, with `*port` untouched, for a scheme that has none.
ZSBool GetDefaultPortForScheme(miUrlScheme scheme, int32_t* port);
// Whether the port goes without saying: it is the scheme's default, or 0 where there is none.
ZSBool PortIsDefault(const miUrlParts* parts);

// The URL rebuilt, with its scheme and host in lower case. The length excludes the terminator.
int32_t GetUrlLength(const miUrlParts* parts);
void GetUrlAsString(const miUrlParts* parts, char* out);

// Resolves "." and ".." segments in place. `lowerEscapes` turns "%2F" into "%2f".
void CanonicalizePath(char* path, ZSBool lowerEscapes);

// Turns "file://C:\x" into "file://C|/x" within `size` bytes, and leaves other URLs alone.
ZSBool InPlaceNormalizeDosPathToURL(char* url, int32_t size, YXFError* error);

// Moves the end of a string, which starts at `from`, down to `to`.
void ExciseString(char* to, const char* from);

// Whether two counted strings are equal, or equal up to and including a `stop` other than 0.
ZSBool CompareStrings(const char* a, int32_t lengthA, const char* b, int32_t lengthB, char stop,
                      ZSBool foldCase);
