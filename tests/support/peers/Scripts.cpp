#include "support/peers/Scripts.h"

#include <algorithm>
#include <random>

namespace peers {
namespace {

// A prime, so that no buffer size and no wrapped offset is a multiple of it.
constexpr size_t kPatternPeriod = 262139;

// The pattern from `offset` on: at most `limit` bytes, and at least one.
std::string_view PatternAt(uint64_t offset, uint64_t limit) {
  static const std::string period = [] {
    std::string bytes(kPatternPeriod, 0);
    std::ranges::generate(
        bytes, [random = std::minstd_rand()]() mutable { return static_cast<char>(random()); });
    return bytes;
  }();
  const auto start = static_cast<size_t>(offset % kPatternPeriod);
  return {&period[start], static_cast<size_t>(std::min<uint64_t>(limit, kPatternPeriod - start))};
}

std::string ContentLength(uint64_t size) { return "Content-Length: " + std::to_string(size); }

}  // namespace

std::string Head(int status, const Headers& headers) {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " Scripted\r\n";
  for (const std::string& header : headers) head += header + "\r\n";
  return head + "\r\n";
}

Script Answer(int status, std::string body, Headers headers) {
  headers.push_back(ContentLength(body.size()));
  return [head = Head(status, headers), body = std::move(body)](const Request& request,
                                                                Connection& connection) {
    connection.Send(request.verb == "HEAD" ? head : head + body);
  };
}

Script Redirect(const std::string& location, int status) {
  return Answer(status, "moved", {"Location: " + location});
}

Script Echo() {
  return [](const Request& request, Connection& connection) {
    Answer(200, request.body)(request, connection);
  };
}

Script Generate(uint64_t size, int status) {
  return [=](const Request&, Connection& connection) {
    connection.Send(Head(status, {ContentLength(size)}));
    for (uint64_t offset = 0; offset < size;) {
      const std::string_view piece = PatternAt(offset, size - offset);
      if (!connection.Send(piece)) return;
      offset += piece.size();
    }
  };
}

Script Protect(const Headers& challenges, std::string accepted, Script granted) {
  return Protect(
      challenges,
      [accepted = std::move(accepted)](const Request& request) {
        return request.Header("Authorization").starts_with(accepted);
      },
      std::move(granted));
}

Script Protect(const Headers& challenges, std::function<bool(const Request&)> accepts,
               Script granted) {
  Headers headers;
  for (const std::string& each : challenges) headers.push_back("WWW-Authenticate: " + each);
  return [refused = Answer(401, "refused", headers), accepts = std::move(accepts),
          granted = std::move(granted)](const Request& request, Connection& connection) {
    (accepts(request) ? granted : refused)(request, connection);
  };
}

Script SendAndHangUp(std::string bytes) {
  return [bytes = std::move(bytes)](const Request&, Connection& connection) {
    connection.Send(bytes);
    connection.HangUp();
  };
}

Script SendAndFallSilent(std::string bytes) {
  return [bytes = std::move(bytes)](const Request&, Connection& connection) {
    connection.Send(bytes);
  };
}

Script SendForEver(std::string opening, std::string repeated) {
  return [opening = std::move(opening), repeated = std::move(repeated)](const Request&,
                                                                        Connection& connection) {
    for (bool isOpen = connection.Send(opening); isOpen;) isOpen = connection.Send(repeated);
  };
}

Script After(std::chrono::milliseconds silence, Script script) {
  return [silence, script = std::move(script)](const Request& request, Connection& connection) {
    connection.Pause(silence);
    script(request, connection);
  };
}

std::string Pattern(size_t size) {
  std::string bytes;
  bytes.reserve(size);
  while (bytes.size() < size) bytes += PatternAt(bytes.size(), size - bytes.size());
  return bytes;
}

bool MatchesPattern(std::string_view bytes, uint64_t offset) {
  while (!bytes.empty()) {
    const std::string_view piece = PatternAt(offset, bytes.size());
    if (!bytes.starts_with(piece)) return false;
    bytes.remove_prefix(piece.size());
    offset += piece.size();
  }
  return true;
}

}  // namespace peers
