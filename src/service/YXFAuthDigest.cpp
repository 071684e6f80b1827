#include "service/YXFAuthDigest.h"

#include <glib.h>

#include <cstdio>
#include <initializer_list>

#include "common/HexDigits.h"
#include "common/HostOwners.h"
#include "common/miMD5.h"

namespace {

constexpr std::string_view kClientNonce = "quill";

// The 16 bytes of the digest of the fields, joined by colons.
std::string HashFields(std::initializer_list<std::string_view> fields) {
  MD5Context context;
  MD5Init_common(&context);
  for (const std::string_view& field : fields) {
    if (&field != fields.begin()) MD5Update_common(&context, ":", 1);
    MD5Update_common(&context, field.data(), static_cast<uint32_t>(field.size()));
  }
  std::string digest(kMD5DigestSize, '\0');
  MD5Final_common(reinterpret_cast<uint8_t*>(digest.data()), &context);
  return digest;
}

}  // namespace

std::string CvtHex(std::string_view bytes) {
  std::string hex;
  for (const char byte : bytes) {
    hex += LowerHexDigit(static_cast<uint8_t>(byte) >> 4U);
    hex += LowerHexDigit(static_cast<uint8_t>(byte));
  }
  return hex;
}

std::string DigestCalcHA1(DigestAlgorithm algorithm, std::string_view user, std::string_view realm,
                          std::string_view password, std::string_view nonce,
                          std::string_view clientNonce) {
  const std::string secret = HashFields({user, realm, password});
  if (algorithm != DigestAlgorithm::MD5Session) return CvtHex(secret);
  return CvtHex(HashFields({secret, nonce, clientNonce}));
}

std::string DigestCalcResponse(std::string_view ha1, std::string_view nonce, uint32_t nonceCount,
                               std::string_view clientNonce, DigestQop qop, std::string_view method,
                               std::string_view uri, std::string_view entityHash) {
  const std::string ha2 = CvtHex((qop & kQopAuthInt) != 0 ? HashFields({method, uri, entityHash})
                                                          : HashFields({method, uri}));
  if (qop == 0) return CvtHex(HashFields({ha1, nonce, ha2}));

  char count[sizeof("FFFFFFFF")];
  std::snprintf(count, sizeof(count), "%08X", nonceCount);
  const std::string_view qopName = (qop & kQopAuth) != 0 ? "auth" : "auth-int";
  return CvtHex(HashFields({ha1, nonce, count, clientNonce, qopName, ha2}));
}

void GenerateDigestChallengeResponse(_t_AuthStruct& record, std::string_view method,
                                     std::string_view uri, const Login& login) {
  record.cnonce = kClientNonce;
  record.method = method;
  record.uri = uri;
  record.qopInUse = record.qop & kQopAuth;
  const std::string ha1 =
      DigestCalcHA1(record.algorithm, login.user, record.digestRealm.value_or(""), login.password,
                    record.nonce, record.cnonce);
  record.response = DigestCalcResponse(ha1, record.nonce, record.nonceCount, record.cnonce,
                                       record.qopInUse, method, uri, {});
}

int32_t Base64Encode(std::string_view text, std::span<char> out) {
  const std::unique_ptr<char, ReleasedBy<g_free>> owner(
      g_base64_encode(reinterpret_cast<const guchar*>(text.data()), text.size()));
  const std::string_view encoded = owner.get();
  if (encoded.size() > out.size()) return -1;
  return static_cast<int32_t>(encoded.copy(out.data(), out.size()));
}
