// Apache as a forward proxy that clients reach over TLS, on a loopback port. It forwards requests,
// and tunnels to any port.
#pragma once

#include <filesystem>
#include <string>

#include "support/peers/Daemon.h"

namespace peers {

class SecureProxy {
 public:
  SecureProxy();

  uint16_t PortNumber() const { return port.Number(); }
  // The certificate names "127.0.0.1" and nothing else, and vouches for itself.
  std::filesystem::path Certificate() const { return daemon.Folder() / "proxy.crt"; }
  // Holds the first line of each request that has been answered; that of a tunnel once it closes.
  std::string Log() const { return daemon.Log(); }

 private:
  Port port;
  Daemon daemon;
};

}  // namespace peers
