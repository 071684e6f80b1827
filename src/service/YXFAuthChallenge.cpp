#include "service/YXFAuthChallenge.h"

#include <algorithm>

#include "common/miUtils.h"
#include "service/YxfUtil.h"

namespace {

constexpr size_t kMaxWordLength = 511;
constexpr size_t kMaxNameOrValueLength = 255;

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr std::string_view kWordEnds = " \t\n\v\f\r,";
constexpr std::string_view kNameEnds = " \t\n\v\f\r=";

std::string_view AdvancePastWhiteSpace(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
}

std::string_view SkipWWWAuthenticate(std::string_view text) {
  if (!StartsWithIgnoringCase(text, kAuthenticateHeader)) return text;
  text = AdvancePastWhiteSpace(text.substr(kAuthenticateHeader.size()));
  return text.starts_with(':') ? AdvancePastWhiteSpace(text.substr(1)) : text;
}

bool isEOL(std::string_view text) { return text.starts_with('\r') || text.starts_with('\n'); }

// The text up to the first of `ends` that is not inside double quotes.
std::string_view UpToUnquoted(std::string_view text, std::string_view ends) {
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (!quoted && ends.find(text[i]) != std::string_view::npos) return text.substr(0, i);
  }
  return text;
}

// Takes a word off the front of `text`.
std::string_view GetNextWord(std::string_view& text) {
  text = AdvancePastWhiteSpace(text);
  const std::string_view word = UpToUnquoted(text.substr(0, kMaxWordLength), kWordEnds);
  text.remove_prefix(word.size());
  return word;
}

bool IsCut(std::string_view word, std::string_view rest) {
  return word.size() == kMaxWordLength && !rest.empty() &&
         kWordEnds.find(rest.front()) == std::string_view::npos;
}

// A token that no "=" follows begins a challenge, of a scheme that may be unknown (RFC 7235,
// section 2.1).
bool NamesScheme(std::string_view word, std::string_view rest) {
  return IsHTTPToken(word) && !AdvancePastWhiteSpace(rest).starts_with('=');
}

struct Parameter {
  std::string_view name;
  std::string_view value;  // With its quotes.
};

Parameter GetKeyValue(std::string_view word) {
  const std::string_view name = word.substr(0, word.find_first_of(kNameEnds));
  const std::string_view rest = word.substr(name.size());
  const std::string_view value =
      rest.starts_with('=') ? UpToUnquoted(rest.substr(1), kWhiteSpace) : "";
  return {name.substr(0, kMaxNameOrValueLength), value.substr(0, kMaxNameOrValueLength)};
}

std::string_view GetQuotedVal(std::string_view value) {
  const size_t quote = value.find('"');
  if (quote == std::string_view::npos) return value.substr(0, value.find_first_of(kWordEnds));
  value.remove_prefix(quote + 1);
  return value.substr(0, value.find('"'));
}

DigestQop GetQopType(std::string_view value) {
  DigestQop qop = 0;
  while (!value.empty()) {
    const std::string_view piece = value.substr(0, value.find_first_of(",\" "));
    if (EqualsIgnoringCase(piece, "auth")) qop |= kQopAuth;
    if (EqualsIgnoringCase(piece, "auth-int")) qop |= kQopAuthInt;
    value.remove_prefix(std::min(piece.size() + 1, value.size()));
  }
  return qop != 0 ? qop : kQopAuth;
}

DigestAlgorithm GetAlgType(std::string_view value) {
  return EqualsIgnoringCase(value, "MD5-sess") ? DigestAlgorithm::MD5Session : DigestAlgorithm::MD5;
}

bool GetStaleBool(std::string_view value) { return EqualsIgnoringCase(value, "true"); }

void KeepBasicParameter(const Parameter& parameter, _t_AuthStruct& record) {
  if (!EqualsIgnoringCase(parameter.name, "realm")) return;
  std::erase(record.basicRealm.emplace(parameter.value), '"');
}

void KeepDigestParameter(const Parameter& parameter, _t_AuthStruct& record) {
  const auto is = [&](std::string_view name) { return EqualsIgnoringCase(parameter.name, name); };
  const std::string_view value = parameter.value;
  if (is("realm")) {
    record.digestRealm = GetQuotedVal(value);
  } else if (is("nonce")) {
    record.nonce = GetQuotedVal(value);
  } else if (is("cnonce")) {
    record.cnonce = GetQuotedVal(value);
  } else if (is("domain")) {
    record.domain = value;
  } else if (is("opaque")) {
    record.opaque = value;
  } else if (is("stale")) {
    record.staleText = value;
    record.stale = GetStaleBool(value);
  } else if (is("algorithm")) {
    record.algorithmText = value;
    record.algorithm = GetAlgType(value);
  } else if (is("qop")) {
    record.qopText = value;
    record.qop = GetQopType(value);
  }
}

}  // namespace

_t_AuthStruct ParseWWWAuthenticate(std::string_view text) {
  _t_AuthStruct record;
  AuthScheme scheme = AuthScheme::Other;
  bool afterSchemeWord = false;
  bool afterCutWord = false;
  text = SkipWWWAuthenticate(AdvancePastWhiteSpace(text));
  // A line may be folded only between a scheme and its parameters.
  while (!text.empty() && (afterSchemeWord || !isEOL(text))) {
    if (miIsspace(text.front())) {
      text.remove_prefix(1);
      continue;
    }
    if (text.starts_with(',')) text.remove_prefix(1);
    const std::string_view word = GetNextWord(text);
    // The rest of a word that was cut names no scheme.
    afterSchemeWord = !afterCutWord && NamesScheme(word, text);
    afterCutWord = IsCut(word, text);
    if (afterSchemeWord) {
      scheme = GetChallengeType(word);
      // libcurl answers the first challenge of a scheme, so only that one's parameters count.
      const bool isRepeated = (scheme == AuthScheme::Basic && record.isBasic) ||
                              (scheme == AuthScheme::Digest && record.isDigest);
      record.isBasic |= scheme == AuthScheme::Basic;
      record.isDigest |= scheme == AuthScheme::Digest;
      if (isRepeated) scheme = AuthScheme::Other;
    } else if (scheme == AuthScheme::Basic) {
      KeepBasicParameter(GetKeyValue(word), record);
    } else if (scheme == AuthScheme::Digest) {
      KeepDigestParameter(GetKeyValue(word), record);
    }
  }
  return record;
}

AuthScheme GetChallengeType(std::string_view word) {
  if (EqualsIgnoringCase(word, "Basic")) return AuthScheme::Basic;
  if (EqualsIgnoringCase(word, "Digest")) return AuthScheme::Digest;
  if (EqualsIgnoringCase(word, "NTLM")) return AuthScheme::NTLM;
  return AuthScheme::Other;
}
