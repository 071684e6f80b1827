#include "support/VirtualDisplay.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>

// Keys do not repeat (-r), however long a busy machine holds them down.
VirtualDisplay::VirtualDisplay()
    : server({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-r", "-screen", "0",
              std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24"}) {
  // The server prints the display's number once it accepts connections.
  const auto isReady = [&] { return server.Output().ends_with('\n'); };
  Eventually([&] { return isReady() || server.Wait({}).has_value(); });
  if (!isReady()) throw std::runtime_error("Xvfb did not start: " + server.Errors());
  setenv("DISPLAY", (":" + std::to_string(std::stoi(server.Output()))).c_str(), true);
}

VirtualDisplay::~VirtualDisplay() {
  unsetenv("DISPLAY");
  // Asked politely, it removes its socket.
  if (!server.Wait({}).has_value()) kill(server.Id(), SIGTERM);
  server.Wait();
}
