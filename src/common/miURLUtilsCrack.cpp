#include <algorithm>
#include <charconv>
#include <utility>

#include "common/AsciiCase.h"
#include "common/HexDigits.h"
#include "common/miURLUtilsInternal.h"

namespace {

using std::string_view;

// Two URLs of this length still combine into one that a 32-bit size can count.
constexpr size_t kMaxUrlLength = INT32_MAX / 4;

constexpr string_view LocalHostBuf = "localhost";
constexpr string_view kAuthorityMark = "//";

struct Scheme {
  string_view name;
  miUrlScheme id;
  int32_t defaultPort;  // 0 for none.
};

constexpr Scheme kSchemes[] = {{"http", kSchemeHttp, 80},
                               {"https", kSchemeHttps, 443},
                               {"ftp", kSchemeFtp, 21},
                               {"file", kSchemeFile, 0}};

// What comes before the first of `delimiters`, and the rest, which starts with it.
std::pair<string_view, string_view> SplitAt(string_view text, string_view delimiters) {
  const size_t position = std::min(text.find_first_of(delimiters), text.size());
  return {text.substr(0, position), text.substr(position)};
}

// The same, without the delimiter.
std::pair<string_view, string_view> SplitAround(string_view text, string_view delimiters) {
  const auto [before, rest] = SplitAt(text, delimiters);
  return {before, rest.empty() ? rest : rest.substr(1)};
}

bool IsSchemeCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDecimalDigit(c) || c == '+' ||
         c == '.' || c == '-';
}

miUrlScheme SchemeNamed(string_view name) {
  for (const Scheme& scheme : kSchemes) {
    if (EqualsIgnoringCase(name, scheme.name)) return scheme.id;
  }
  return name.empty() ? kSchemeNone : kSchemeOther;
}

// Takes the scheme and its colon off the text. Empty when there is none.
string_view TakeScheme(string_view& text) {
  const auto [name, rest] = SplitAt(text, ":");
  if (rest.empty() || !std::ranges::all_of(name, IsSchemeCharacter)) return {};
  text = rest.substr(1);
  return name;
}

// Where the path starts in what follows "file:". A file URL has no authority: a server's name stays
// in the path, as "//server/share".
size_t FilePathStart(string_view reference) {
  if (!reference.starts_with(kAuthorityMark)) return 0;
  const bool fiveSlashes = reference.starts_with("/////") && !reference.starts_with("//////");
  const size_t mark = fiveSlashes ? 3 : 0;
  const size_t authority = mark + kAuthorityMark.size();
  const auto [name, rest] = SplitAt(reference.substr(authority), "/?");
  if (name.empty() || !rest.starts_with('/')) return authority;
  if (name.ends_with('|')) return mark + 1;  // A drive, which keeps one slash before it.
  if (StartsWithIgnoringCase(name, LocalHostBuf)) return authority + name.size();
  return mark;
}

// False when the digits name no TCP port.
bool ReadPort(string_view text, int32_t& port) {
  constexpr int32_t kHighestPort = 65535;
  if (text.empty()) return true;
  port = 0;
  if (!IsDecimalDigit(text.front())) return true;
  return std::from_chars(text.data(), text.data() + text.size(), port).ec == std::errc() &&
         port <= kHighestPort;
}

bool CrackAuthority(string_view authority, miUrlParts& parts) {
  if (authority.find('@') != string_view::npos) {
    const auto [login, server] = SplitAround(authority, "@");
    const auto [user, password] = SplitAround(login, ":");
    kUrlUser.Set(parts, user);
    kUrlPassword.Set(parts, password);
    authority = server;
  }
  const auto [host, port] = SplitAround(authority, ":");
  kUrlHost.Set(parts, host);
  if (host.empty() && parts.schemeId != kSchemeOther) return false;
  GetDefaultPortForScheme(parts.schemeId, &parts.port);
  return ReadPort(port, parts.port);
}

// Cracks what lies between the scheme and the path, and takes it off `rest`. False when the URL is
// malformed.
bool TakeLocation(string_view& rest, miUrlParts& parts) {
  if (parts.schemeId == kSchemeFile) {
    rest.remove_prefix(FilePathStart(rest));
    return !rest.empty();
  }
  if (rest.starts_with(kAuthorityMark)) {
    // RFC 3986 section 3.2. Ending it anywhere else would name another host than libcurl calls.
    const auto [authority, path] = SplitAt(rest.substr(kAuthorityMark.size()), "/?");
    rest = path;
    return CrackAuthority(authority, parts);
  }
  if (parts.schemeId != kSchemeOther) {  // "http:x" is a relative reference.
    parts.schemeId = kSchemeNone;
    kUrlScheme.Set(parts, {});
  }
  return true;
}

}  // namespace

string_view WrittenScheme(string_view url) {
  string_view rest = SplitAt(url, "#").first;
  return TakeScheme(rest);
}

ZSBool GetDefaultPortForScheme(miUrlScheme scheme, int32_t* port) {
  const Scheme* known = std::ranges::find(kSchemes, scheme, &Scheme::id);
  if (known == std::end(kSchemes) || known->defaultPort == 0) return false;
  *port = known->defaultPort;
  return true;
}

YXFError miCrackUrl(const char* url, miUrlParts* parts) {
  if (url == nullptr || parts == nullptr) return kYXFNullArgument;
  const string_view text = url;
  *parts = {};
  if (text.size() > kMaxUrlLength) return kYXFMalformedUrl;

  auto [rest, fragment] = SplitAt(text, "#");
  const string_view scheme = TakeScheme(rest);
  kUrlScheme.Set(*parts, scheme);
  parts->schemeId = SchemeNamed(scheme);
  if (!TakeLocation(rest, *parts)) return kYXFMalformedUrl;

  const auto [path, query] = SplitAt(rest, "?");
  kUrlPath.Set(*parts, path);
  kUrlQuery.Set(*parts, query);
  kUrlFragment.Set(*parts, fragment);
  if (text.empty()) parts->path = url;
  return kYXFSuccess;
}
