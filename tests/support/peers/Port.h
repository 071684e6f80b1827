// A loopback port that no other process is given while this object lives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/Posix.h"

namespace peers {

enum class Loopback { IPv4, IPv6 };

// Its socket is bound but does not listen. So the port refuses connections, until a server listens
// on this socket or binds its own with SO_REUSEADDR.
class Port {
 public:
  explicit Port(Loopback loopback = Loopback::IPv4);

  uint16_t Number() const { return number; }
  int Socket() const { return reservation.Get(); }
  // Such as "127.0.0.1:40000" or "[::1]:40000".
  std::string Authority() const;
  std::string Url(std::string_view path = "/") const;

  bool Accepts() const;

 private:
  Descriptor reservation;
  Loopback loopback;
  uint16_t number;
};

}  // namespace peers
