// A server's side of Digest logins (RFC 7616), computed apart from the plug-in's code.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "support/peers/Scripts.h"

namespace peers {

// The parameters of a request's Digest answer, without their quotes. Nothing when it has none.
std::optional<std::map<std::string, std::string>> DigestAnswerOf(const Request& request);

// Whether the request carries a Digest answer that is right for that password, its verb and its
// body. An algorithm other than MD5 and SHA-256, with or without "-sess", is never right.
bool IsRightDigest(const Request& request, const std::string& password);

// Answers 401 with these challenges, unless the request carries a right Digest answer.
Script ProtectByDigest(const Headers& challenges, std::string password, Script granted);

}  // namespace peers
