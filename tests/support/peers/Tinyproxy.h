// tinyproxy on a loopback port. It forwards requests, and tunnels to any port.
#pragma once

#include <string>

#include "support/peers/Daemon.h"

namespace peers {

class Tinyproxy {
 public:
  Tinyproxy() {
    const std::string settings =
        "Listen 127.0.0.1\nPort " + std::to_string(port.Number()) + "\nLogLevel Connect\n";
    daemon.Start({"tinyproxy", "-d", "-c", daemon.Write("tinyproxy.conf", settings)}, port);
  }

  uint16_t PortNumber() const { return port.Number(); }
  // Holds the first line of each request.
  std::string Log() const { return daemon.Log(); }

 private:
  Port port;
  Daemon daemon;
};

}  // namespace peers
