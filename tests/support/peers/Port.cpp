#include "support/peers/Port.h"

#include <netinet/in.h>
#include <sys/socket.h>

namespace peers {
namespace {

Descriptor NewSocket() {
  return Descriptor(Require(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket"));
}

sockaddr_in Loopback(uint16_t port) { return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}}; }

sockaddr* Generic(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }

}  // namespace

Port::Port() : reservation(NewSocket()) {
  const int on = 1;
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  Require(setsockopt(Socket(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on), "setsockopt");
  Require(bind(Socket(), Generic(address), size), "bind");
  Require(getsockname(Socket(), Generic(address), &size), "getsockname");
  number = ntohs(address.sin_port);
}

std::string Port::Authority() const { return "127.0.0.1:" + std::to_string(number); }

std::string Port::Url(std::string_view path) const {
  return ("http://" + Authority()).append(path);
}

bool Port::Accepts() const {
  sockaddr_in address = Loopback(number);
  return connect(NewSocket().Get(), Generic(address), sizeof address) == 0;
}

}  // namespace peers
