// The arithmetic of Basic and Digest logins (RFC 2617). libcurl does its own for what is sent; a
// response computed here is only kept with its key.
#pragma once

#include <span>

#include "service/YXFAuthChallenge.h"
#include "service/YXFClnt.h"

// Lower-case hexadecimal.
std::string CvtHex(std::string_view bytes);

// Both answer 32 hexadecimal digits.
std::string DigestCalcHA1(DigestAlgorithm algorithm, std::string_view user, std::string_view realm,
                          std::string_view password, std::string_view nonce,
                          std::string_view clientNonce);
std::string DigestCalcResponse(std::string_view ha1, std::string_view nonce, uint32_t nonceCount,
                               std::string_view clientNonce, DigestQop qop, std::string_view method,
                               std::string_view uri, std::string_view entityHash);

// Writes the response to the record's Digest challenge into it.
void GenerateDigestChallengeResponse(_t_AuthStruct& record, std::string_view method,
                                     std::string_view uri, const Login& login);

// Answers the length written, which is not terminated; -1, with nothing written, when `out` is too
// small.
int32_t Base64Encode(std::string_view text, std::span<char> out);
