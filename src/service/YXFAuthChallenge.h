// The challenges of a WWW-Authenticate header (RFC 2617).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class AuthScheme : int32_t { Other = 0, Basic = 1, Digest = 2, NTLM = 4 };
enum class DigestAlgorithm : int32_t { MD5 = 1, MD5Session = 2 };

// A set of qualities of protection.
using DigestQop = int32_t;
inline constexpr DigestQop kQopAuth = 1;
inline constexpr DigestQop kQopAuthInt = 2;

struct _t_AuthStruct {
  // Without their quotes.
  std::optional<std::string> basicRealm;
  std::optional<std::string> digestRealm;
  std::string nonce;
  std::string cnonce;

  // As they were received.
  std::string opaque;
  std::string domain;
  std::string qopText;
  std::string staleText;
  std::string algorithmText;

  // Written by `GenerateDigestChallengeResponse`, as are `cnonce` and `qopInUse`.
  std::string method;
  std::string uri;
  std::string response;

  DigestAlgorithm algorithm = DigestAlgorithm::MD5;
  DigestQop qop = 0;
  DigestQop qopInUse = 0;
  uint32_t nonceCount = 1;
  bool stale = false;
  bool isBasic = false;
  bool isDigest = false;
};

// Parses the header's values, with or without its name in front. It never fails: what it does not
// understand is passed over, and overlong words and values are cut.
_t_AuthStruct ParseWWWAuthenticate(std::string_view text);

AuthScheme GetChallengeType(std::string_view word);
