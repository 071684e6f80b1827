#include "support/peers/Port.h"

#include <netinet/in.h>
#include <sys/socket.h>

namespace peers {
namespace {

Descriptor NewSocket(Loopback loopback) {
  const int family = loopback == Loopback::IPv6 ? AF_INET6 : AF_INET;
  return Descriptor(Require(socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket"));
}

// Large enough for either family.
struct Address {
  sockaddr_storage storage = {};
  socklen_t size = 0;

  Address(Loopback loopback, uint16_t port) {
    if (loopback == Loopback::IPv6) {
      auto& address = reinterpret_cast<sockaddr_in6&>(storage);
      address = {AF_INET6, htons(port), 0, in6addr_loopback, 0};
      size = sizeof address;
    } else {
      reinterpret_cast<sockaddr_in&>(storage) = {
          AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
      size = sizeof(sockaddr_in);
    }
  }

  sockaddr* Generic() { return reinterpret_cast<sockaddr*>(&storage); }
  uint16_t Number() const { return ntohs(reinterpret_cast<const sockaddr_in&>(storage).sin_port); }
};

}  // namespace

Port::Port(Loopback loopback) : reservation(NewSocket(loopback)), loopback(loopback) {
  const int on = 1;
  Address address(loopback, 0);
  Require(setsockopt(Socket(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on), "setsockopt");
  Require(bind(Socket(), address.Generic(), address.size), "bind");
  Require(getsockname(Socket(), address.Generic(), &address.size), "getsockname");
  number = address.Number();
}

std::string Port::Authority() const {
  return (loopback == Loopback::IPv6 ? "[::1]:" : "127.0.0.1:") + std::to_string(number);
}

std::string Port::Url(std::string_view path) const {
  return ("http://" + Authority()).append(path);
}

bool Port::Accepts() const {
  Address address(loopback, number);
  return connect(NewSocket(loopback).Get(), address.Generic(), address.size) == 0;
}

}  // namespace peers
