// A loopback port that no other process is given while this object lives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/Posix.h"

namespace peers {

// Its socket is bound but does not listen. So the port refuses connections, until a server listens
// on this socket or binds its own with SO_REUSEADDR.
class Port {
 public:
  Port();

  uint16_t Number() const { return number; }
  int Socket() const { return reservation.Get(); }
  // Such as "127.0.0.1:40000".
  std::string Authority() const;
  std::string Url(std::string_view path = "/") const;

  bool Accepts() const;

 private:
  Descriptor reservation;
  uint16_t number;
};

}  // namespace peers
