// The server's end of one HTTP/1.1 connection.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/Posix.h"

namespace peers {

struct Request {
  std::string verb;
  std::string target;
  std::string head;  // Every line, as it was sent.
  std::string body;

  // The value of the first header with exactly this name; empty when there is none.
  std::string Header(const std::string& name) const;
};

// `HangUp` and `BytesSent` may be called from any thread.
class Connection {
 public:
  explicit Connection(Descriptor socket);

  // Nothing once either side has hung up. A body must come with its length.
  std::optional<Request> Receive();
  // False once either side has hung up.
  bool Send(std::string_view bytes);
  // Says nothing for that long, or until either side hangs up.
  void Pause(std::chrono::milliseconds duration) const;
  void HangUp() const;

  uint64_t BytesSent() const { return bytesSent; }

 private:
  bool ReceiveMore();
  std::string Take(size_t count);

  Descriptor socket;
  std::string received;
  std::atomic<uint64_t> bytesSent = 0;
};

}  // namespace peers
