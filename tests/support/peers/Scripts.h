// What a scripted server can do with a request.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/peers/Connection.h"

namespace peers {

// Runs on the connection's own thread. Unless it hangs up, the connection takes another request.
using Script = std::function<void(const Request& request, Connection& connection)>;
using Headers = std::vector<std::string>;

// A status line, the headers and the empty line.
std::string Head(int status, const Headers& headers = {});

// A well-formed response.
Script Answer(int status, std::string body = "", Headers headers = {});
Script Redirect(const std::string& location, int status = 302);
// Answers with the request's own body.
Script Echo();
// Answers `size` bytes of the pattern below, without holding them.
Script Generate(uint64_t size, int status = 200);
// Answers 401 with these challenges, unless the Authorization header begins with `accepted`.
Script Protect(const Headers& challenges, std::string accepted, Script granted);
Script Protect(const Headers& challenges, std::function<bool(const Request&)> accepts,
               Script granted);

Script SendAndHangUp(std::string bytes);
Script SendAndFallSilent(std::string bytes);
Script SendForEver(std::string opening, std::string repeated);
Script After(std::chrono::milliseconds silence, Script script);

// An endless run of bytes in which a lost, doubled or misplaced piece shows.
std::string Pattern(size_t size);
bool MatchesPattern(std::string_view bytes, uint64_t offset);

}  // namespace peers
