#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <list>
#include <string>
#include <thread>

#include "common/Guard.h"
#include "common/mdUtils.h"

namespace {

// A name that one of the C library's threads is resolving. The thread writes into this object, so
// it must stay in place for as long as it is pending.
class LookUp {
 public:
  explicit LookUp(const char* host) : name(host) {
    hints.ai_family = AF_INET;
    request.ar_name = name.c_str();
    request.ar_request = &hints;
    gaicb* requests[] = {&request};
    started = getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr) == 0;
  }
  ~LookUp() {
    if (request.ar_result != nullptr) freeaddrinfo(request.ar_result);
  }
  LookUp(const LookUp&) = delete;
  LookUp& operator=(const LookUp&) = delete;

  bool IsPending() { return started && gai_error(&request) == EAI_INPROGRESS; }

  bool CopyAddress(char* address) {
    if (!started || gai_error(&request) != 0) return false;
    const auto* first = reinterpret_cast<const sockaddr_in*>(request.ar_result->ai_addr);
    return inet_ntop(AF_INET, &first->sin_addr, address, INET_ADDRSTRLEN) != nullptr;
  }

 private:
  std::string name;
  addrinfo hints = {};
  gaicb request = {};
  bool started;
};

// A look-up cannot be stopped, so one that ran out of time stays here until a later call finds it
// finished. The list is never destroyed, because one may still be running at exit.
std::list<LookUp>& LookUps() {
  static auto& lookUps = *new std::list<LookUp>;
  return lookUps;
}

bool Resolve(const char* host, char* address, std::chrono::seconds limit) {
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::milliseconds kPollInterval(2);

  LookUps().remove_if([](LookUp& earlier) { return !earlier.IsPending(); });
  LookUp& lookUp = LookUps().emplace_back(host);
  const auto deadline = limit.count() > 0 ? Clock::now() + limit : Clock::time_point::max();
  while (lookUp.IsPending() && Clock::now() < deadline) std::this_thread::sleep_for(kPollInterval);
  return lookUp.CopyAddress(address);
}

bool Connects(int descriptor, const sockaddr_in& peer, int32_t milliseconds) {
  if (connect(descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return true;
  if (errno != EINPROGRESS && errno != EAGAIN) return false;

  pollfd writable = {descriptor, POLLOUT, 0};
  if (poll(&writable, 1, std::max(milliseconds, 0)) < 1) return false;
  int error = 0;
  socklen_t size = sizeof error;
  return getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

}  // namespace

ZSBool mdNetworkResolveHostname(const char* host, char* address, uint32_t seconds) {
  address[0] = '\0';
  return UnlessOutOfMemory(false,
                           [&] { return Resolve(host, address, std::chrono::seconds(seconds)); });
}

ZSBool mdNetworkCanConnect(const char* address, uint16_t port, int32_t milliseconds) {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (descriptor < 0) return false;
  const sockaddr_in peer = {AF_INET, htons(port), {inet_addr(address)}, {}};
  const bool connected = Connects(descriptor, peer, milliseconds);
  close(descriptor);
  return connected;
}
