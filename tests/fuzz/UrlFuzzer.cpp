// The input is a URL, a line feed and a reference.
#include <algorithm>
#include <optional>
#include <string>

#include "common/miURLUtils.h"
#include "fuzz/Fuzz.h"
#include "service/CurlOwners.h"
#include "service/YxfUtil.h"

namespace {

constexpr uint32_t kCompareServer = kCompareScheme | kCompareHost | kComparePort;
constexpr uint32_t kCompareAll =
    kCompareServer | kCompareUser | kComparePassword | kComparePath | kCompareQuery;

// Nothing when the URL is refused. The parts point into the text of `url`, which therefore has to
// outlive them.
std::optional<miUrlParts> Crack(const CString& url) {
  miUrlParts parts;
  if (miCrackUrl(url.Get(), &parts) != kYXFSuccess) return std::nullopt;

  std::string_view rest = url.View();
  for (const UrlPart& each :
       {kUrlScheme, kUrlUser, kUrlPassword, kUrlHost, kUrlPath, kUrlQuery, kUrlFragment}) {
    const std::string_view part = each.Of(parts);
    // An empty part need not point into the URL, so its place is not checked.
    if (part.empty()) continue;
    REQUIRE(LiesInside(part, rest));
    // Leaves only what follows this part, so the parts must stand in the listed order without
    // overlapping.
    rest = {part.end(), rest.end()};
  }
  REQUIRE(!HasAnyOf(kUrlHost.Of(parts), ":/?#") && !HasAnyOf(kUrlPath.Of(parts), "?#"));
  REQUIRE(parts.port >= 0);
  return parts;
}

bool IsOnTheWeb(const std::optional<miUrlParts>& url) {
  return url && (url->schemeId == kSchemeHttp || url->schemeId == kSchemeHttps);
}

miUrlRelation Compare(const CString& first, const CString& second, uint32_t flags) {
  YXFError error = kYXFSuccess;
  return miCompareUrl(first.Get(), second.Get(), flags, &error);
}

// Asks `write` for the size, and then for the URL in exactly that room.
template <typename Write>
std::optional<CString> MeasureAndWrite(const Write& write) {
  char untouched = '*';
  int32_t size = 0;
  YXFError error = kYXFSuccess;
  // With a size of 0 the call must fail and leave the buffer alone. Too little room is the one
  // error that promises a result, and any other counts as a refusal.
  REQUIRE(!write(&untouched, &size, &error) && untouched == '*');
  if (error != kYXFBufferTooSmall) return std::nullopt;

  std::vector<char> out(size);
  REQUIRE(write(out.data(), &size, &error));
  CString url(out.data());
  REQUIRE(std::ssize(url.View()) == size && std::ssize(out) == size + 1);
  return url;
}

std::optional<CString> Canonicalize(const CString& url) {
  return MeasureAndWrite([&](auto... out) { return miCanonicalizeUrl(url.Get(), out...); });
}

// Logins are kept by our reading of a URL, and sent by libcurl's.
void CheckThatCurlCallsTheSameServer(const CString& url, const miUrlParts& parts) {
  const CurlUrl theirs(curl_url());
  // A URL that libcurl refuses is sent nowhere, so there is nothing to compare.
  if (curl_url_set(theirs.get(), CURLUPART_URL, url.Get(), 0) != CURLUE_OK) return;
  const auto get = [&](CURLUPart part) {
    char* text = nullptr;
    // The flag makes libcurl give the scheme's port when the URL names none, so that there is a
    // number to compare with parts.port.
    curl_url_get(theirs.get(), part, &text, CURLU_DEFAULT_PORT);
    return std::string(CurlString(text).get());
  };
  // libcurl respells addresses and escapes.
  const std::string_view host = kUrlHost.Of(parts);
  if (HasAnyOf(host, "0123456789%[")) return;
  REQUIRE(EqualsIgnoringCase(get(CURLUPART_HOST), host));
  REQUIRE(std::stoi(get(CURLUPART_PORT)) == parts.port);
}

void CheckCanonicalForm(const CString& url) {
  const std::optional<miUrlParts> given = Crack(url);
  const std::optional<CString> canonical = Canonicalize(url);
  REQUIRE(canonical.has_value() == given.has_value());
  // A reference stays one, so a link does not become a local file's URL.
  const std::optional<miUrlParts> rebuilt = canonical ? Crack(*canonical) : std::nullopt;
  if (rebuilt) REQUIRE(rebuilt->schemeId == given->schemeId);
  if (!IsOnTheWeb(given)) return;

  REQUIRE(Compare(url, *canonical, kCompareServer) == kUrlsEqual);
  // A canonical URL must be its own canonical form.
  REQUIRE(Canonicalize(*canonical).value().View() == canonical->View());
  const miUrlParts parts = Crack(*canonical).value();
  // The added slash lets a dot segment at the end be found as well: /a/.. becomes /a/../ here.
  const std::string path = std::string(kUrlPath.Of(parts)) + '/';
  REQUIRE(path.find("/./") == std::string::npos && path.find("/../") == std::string::npos);
  CheckThatCurlCallsTheSameServer(*canonical, parts);
}

void CheckCombination(const CString& base, const CString& reference) {
  const std::optional<CString> combined = MeasureAndWrite(
      [&](auto... out) { return miCombineUrl(base.Get(), reference.Get(), out...); });
  // Without a colon or a leading // the reference cannot name a server, so the result must stay on
  // that of the base. A colon in a query also skips the check, which only makes it narrower.
  const bool isOnlyAPath = !HasAnyOf(reference.View(), ":") && !reference.View().starts_with("//");
  if (combined && isOnlyAPath && IsOnTheWeb(Crack(base))) {
    REQUIRE(Compare(base, *combined, kCompareServer) == kUrlsEqual);
  }
}

// Swapping the two URLs turns around which one lies below the other and leaves every other
// relation as it is.
miUrlRelation Mirrored(miUrlRelation relation) {
  if (relation == kUrlSecondBelowFirst) return kUrlFirstBelowSecond;
  return relation == kUrlFirstBelowSecond ? kUrlSecondBelowFirst : relation;
}

}  // namespace

void Fuzz(std::string_view input) {
  // Without a line feed, the first URL is the whole input and the reference is empty. The start of
  // the second is capped because substr throws when it lies past the end.
  const size_t split = std::min(input.find('\n'), input.size());
  const CString first(input.substr(0, split));
  const CString second(input.substr(std::min(split + 1, input.size())));

  CheckCanonicalForm(first);
  CheckCombination(first, second);
  for (const uint32_t flags : {kCompareAll, kCompareAll | kCompareFoldPath | kCompareFoldEscapes}) {
    REQUIRE(Compare(first, second, flags) == Mirrored(Compare(second, first, flags)));
  }
}
