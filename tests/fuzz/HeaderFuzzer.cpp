// The input is the header lines of a response.
#include <algorithm>
#include <string>

#include "fuzz/Fuzz.h"
#include "service/YXFAuthChallenge.h"
#include "service/YxfFileHandleRedirects.h"
#include "service/YxfUtil.h"

namespace {

constexpr size_t kLongestValue = 255;

// Asks for one index after another until there is no value, and returns the trimmed values in
// their order in the headers.
std::vector<std::string_view> ValuesOf(std::string_view headers, std::string_view name) {
  std::vector<std::string_view> values;
  std::string_view rest = headers;
  for (int index = 0;; ++index) {
    const auto kept = GetHeaderField(headers, name, index, TrailingSpace::Keep);
    const auto trimmed = GetHeaderField(headers, name, index, TrailingSpace::Trim);
    REQUIRE(kept.has_value() == trimmed.has_value());
    if (!kept) return values;

    REQUIRE(LiesInside(*kept, rest) && kept->starts_with(*trimmed));
    REQUIRE(std::ranges::all_of(kept->substr(trimmed->size()), IsHTTPWhiteSpace));
    REQUIRE(trimmed->empty() ||
            !(IsHTTPWhiteSpace(trimmed->front()) || IsHTTPWhiteSpace(trimmed->back())));
    // The next value must lie in what is left, so values can neither overlap nor come out of
    // order. The check below also means that a value counts only if a line break ends it.
    rest = {kept->end(), rest.end()};
    REQUIRE(rest.starts_with('\n') || rest.starts_with("\r\n"));
    values.push_back(*trimmed);
  }
}

void CheckChallenge(std::string_view text) {
  const _t_AuthStruct record = ParseWWWAuthenticate(text);
  REQUIRE((record.isBasic || !record.basicRealm) && (record.isDigest || !record.digestRealm));
  REQUIRE(!HasAnyOf(record.basicRealm.value_or(""), "\""));
  for (const std::string& value : {record.digestRealm.value_or(""), record.nonce, record.cnonce}) {
    // A field that was not given is empty, and an empty text is found anywhere.
    REQUIRE(text.find(value) != std::string_view::npos);
    REQUIRE(value.size() <= kLongestValue && !HasAnyOf(value, "\""));
  }
}

// Whatever stands between quotes is a value, and never a scheme or a parameter of its own.
void CheckQuoting(std::string_view text) {
  std::string value(text.substr(0, kLongestValue - 2));
  // A quote would end the realm early. An input of a", qop="auth turns into a, qop=auth, all of
  // which must come back as the realm while qop stays 0.
  std::erase(value, '"');
  const _t_AuthStruct record = ParseWWWAuthenticate("Digest realm=\"" + value + "\", nonce=\"n\"");
  REQUIRE(record.digestRealm == value && record.nonce == "n");
  REQUIRE(!record.isBasic && !record.stale && record.qop == 0);
}

void CheckRedirects(const std::vector<std::string_view>& locations) {
  constexpr std::string_view kUrl = "http://h/a/b?c";
  RedirectList list(kUrl);
  for (const std::string_view location : locations) {
    list.AddLocation(kUrl.data(), std::string(location));
  }

  const auto& urls = list.Block()->urls;
  REQUIRE(urls[0] == kUrl);
  // The first null pointer ends the list. Three locations give at most four entries with the
  // starting URL, and fewer if some are not taken.
  const auto* const end = std::ranges::find(urls, nullptr);
  REQUIRE(end != std::end(urls) && end - urls <= std::ssize(locations) + 1);
  for (const auto* entry = urls + 1; entry != end; ++entry) {
    const std::string_view url = *entry;
    // end() is where the previous URL's zero byte stands, so each URL must start beyond it, in the
    // same order as the entries.
    REQUIRE(url.begin() > std::string_view(entry[-1]).end());
    REQUIRE(url.find("://") != std::string_view::npos && !HasLineBreak(url));
  }
}

}  // namespace

void Fuzz(std::string_view input) {
  const std::string_view response = LastResponse(input);
  // The last response runs to the end of the input, and taking it a second time changes nothing.
  REQUIRE(input.ends_with(response) && LastResponse(response) == response);

  const std::string challenges = GetAuthHeader(response);
  for (const std::string_view value : ValuesOf(response, kAuthenticateHeader)) {
    // Values after an empty one are not required to be among the challenges.
    if (value.empty()) break;
    REQUIRE(challenges.find(value) != std::string::npos);
  }
  CheckChallenge(challenges);
  // The parser also gets the raw input, line breaks included, which it would not meet in a value
  // from a header line.
  CheckChallenge(input);
  CheckQuoting(input);
  // Reads the whole input and not just the last response, so that the locations of earlier
  // responses are followed too.
  CheckRedirects(ValuesOf(input, "Location"));
}
