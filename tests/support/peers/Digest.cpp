/*
 * Checks the client's side of HTTP Digest authentication. DigestAnswerOf splits the Authorization
 * header into its parameters, and IsRightDigest computes the response again from them, the request
 * and the known password, then compares the two. ProtectByDigest hands that check to Protect, with
 * the challenges and the script for a granted request.
 */
#include "support/peers/Digest.h"

#include <glib.h>

#include <memory>

namespace peers {
namespace {

struct Algorithm {
  GChecksumType type;
  bool isSession;
};

// The case does not matter: "md5-sess" gives MD5 with `isSession` set. An unknown name gives
// nothing, and the answer then counts as wrong.
std::optional<Algorithm> AlgorithmNamed(std::string name) {
  for (char& character : name) character = g_ascii_toupper(character);
  const bool isSession = name.ends_with("-SESS");
  if (isSession) name.resize(name.size() - std::string_view("-SESS").size());
  if (name == "MD5") return Algorithm{G_CHECKSUM_MD5, isSession};
  if (name == "SHA-256") return Algorithm{G_CHECKSUM_SHA256, isSession};
  return std::nullopt;
}

std::string Hash(GChecksumType type, const std::string& text) {
  // The length is passed along because a request body may contain null bytes. The result is in
  // lower-case hexadecimal, the form in which the hashes are joined and compared.
  const std::unique_ptr<gchar, decltype(&g_free)> hex(
      g_compute_checksum_for_data(type, reinterpret_cast<const guchar*>(text.data()), text.size()),
      g_free);
  return hex.get();
}

// Takes one parameter off the front of `text`.
std::pair<std::string, std::string> TakeParameter(std::string_view& text) {
  while (text.starts_with(' ') || text.starts_with(',')) text.remove_prefix(1);
  // Without an equals sign the rest of the text becomes the name, with an empty value. The limits
  // here and below keep remove_prefix within the text.
  const size_t equals = std::min(text.find('='), text.size());
  std::string name(text.substr(0, equals));
  text.remove_prefix(std::min(equals + 1, text.size()));
  std::string value;
  if (text.starts_with('"')) {
    // Commas inside the quotes belong to the value, and a backslash takes the next character as it
    // stands. From realm="a, b", nc=00000001 this takes the value a, b and leaves the text from
    // the second comma on.
    size_t at = 1;
    for (; at < text.size() && text[at] != '"'; ++at) {
      if (text[at] == '\\' && at + 1 < text.size()) ++at;
      value += text[at];
    }
    text.remove_prefix(std::min(at + 1, text.size()));
  } else {
    value = text.substr(0, std::min(text.find(','), text.size()));
    text.remove_prefix(value.size());
  }
  return {std::move(name), std::move(value)};
}

}  // namespace

std::optional<std::map<std::string, std::string>> DigestAnswerOf(const Request& request) {
  constexpr std::string_view kScheme = "Digest ";
  const std::string header = request.Header("Authorization");
  if (!header.starts_with(kScheme)) return std::nullopt;
  std::map<std::string, std::string> parameters;
  for (std::string_view rest = std::string_view(header).substr(kScheme.size()); !rest.empty();) {
    // Each call shortens `rest`, so the loop ends. Of a repeated parameter the first value stays.
    parameters.insert(TakeParameter(rest));
  }
  return parameters;
}

bool IsRightDigest(const Request& request, const std::string& password) {
  const auto answer = DigestAnswerOf(request);
  if (!answer) return false;
  // A copy that can change, since looking up a missing field adds it as an empty string.
  std::map<std::string, std::string> field = *answer;
  const std::optional<Algorithm> algorithm =
      AlgorithmNamed(field.contains("algorithm") ? field["algorithm"] : "MD5");
  if (!algorithm) return false;
  const auto hash = [&](const std::string& text) { return Hash(algorithm->type, text); };

  std::string ha1 = hash(field["username"] + ":" + field["realm"] + ":" + password);
  // A session algorithm hashes the first result again with both nonces.
  if (algorithm->isSession) ha1 = hash(ha1 + ":" + field["nonce"] + ":" + field["cnonce"]);
  // The reference stays valid while later lookups add fields, as a std::map does not move its
  // elements.
  const std::string& qop = field["qop"];
  std::string a2 = request.verb + ":" + field["uri"];
  if (qop == "auth-int") a2 += ":" + hash(request.body);
  const std::string ha2 = hash(a2);
  // Without a qop the older, shorter form applies, which leaves out the count and the client's
  // nonce.
  const std::string expected = qop.empty() ? hash(ha1 + ":" + field["nonce"] + ":" + ha2)
                                           : hash(ha1 + ":" + field["nonce"] + ":" + field["nc"] +
                                                  ":" + field["cnonce"] + ":" + qop + ":" + ha2);
  return (qop.empty() || qop == "auth" || qop == "auth-int") && field["response"] == expected;
}

Script ProtectByDigest(const Headers& challenges, std::string password, Script granted) {
  return Protect(
      challenges,
      [password = std::move(password)](const Request& request) {
        // The password was moved into the lambda, so the check does not depend on this call's
        // parameters.
        return IsRightDigest(request, password);
      },
      std::move(granted));
}

}  // namespace peers
