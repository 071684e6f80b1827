// The work that is timed, which Netrova and a plain libcurl client each do in their own way.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/peers/Scripts.h"

namespace bench {

inline constexpr size_t kBufferSize = 64 << 10;
inline constexpr long kStatusOk = 200;
inline constexpr long kStatusCreated = 201;

inline void Verify(bool holds, const char* complaint) {
  if (!holds) throw std::runtime_error(complaint);
}

// Comparing every byte costs both clients the same, which would flatter the slower one. So rounds
// that are timed only count them.
enum class Check { Length, EveryByte };

// Follows one response, whose body should be the first `size` bytes of the peers' pattern.
class Tally {
 public:
  Tally(uint64_t size, Check check) : size(size), check(check) {}

  void Add(std::string_view bytes) {
    if (check == Check::EveryByte && !peers::MatchesPattern(bytes, received)) isRight = false;
    received += bytes.size();
  }
  uint64_t Received() const { return received; }

  void VerifyComplete(long status) const {
    Verify(status == kStatusOk, "a response has the wrong status");
    Verify(received == size, "a body has the wrong length");
    Verify(isRight, "a body has the wrong bytes");
  }

 private:
  uint64_t size;
  Check check;
  uint64_t received = 0;
  bool isRight = true;
};

// Each body passes through a buffer of `kBufferSize` of its own. Connections are kept from call to
// call. Any failure throws.
class Client {
 public:
  virtual ~Client() = default;

  // Answers the media type.
  virtual std::string Get(const std::string& url, Tally tally) = 0;
  virtual void GetAtOnce(std::span<const std::string> urls, Tally each) = 0;
  // The document must not exist yet.
  virtual void Put(const std::string& url, std::string_view body) = 0;
};

}  // namespace bench
