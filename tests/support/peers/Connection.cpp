/*
 * Reads requests from a socket and writes raw answers to it. Whatever arrives goes into
 * `received`, from which Receive cuts first a head and then a body; bytes beyond them stay there
 * for the next call, so requests sent back to back are not lost.
 */
#include "support/peers/Connection.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <cstdlib>
#include <sstream>

namespace peers {
namespace {

constexpr std::string_view kEndOfHead = "\r\n\r\n";

}  // namespace

std::string Request::Header(const std::string& name) const {
  // The line break in front keeps a name from matching inside a longer one or in the request line.
  // The case and the single space after the colon have to match too.
  const std::string opening = "\r\n" + name + ": ";
  const size_t line = head.find(opening);
  if (line == std::string::npos) return "";
  const size_t value = line + opening.size();
  return head.substr(value, head.find("\r\n", value) - value);
}

Connection::Connection(Descriptor socket) : socket(std::move(socket)) {
  const int on = 1;
  setsockopt(this->socket.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

std::optional<Request> Connection::Receive() {
  while (received.find(kEndOfHead) == std::string::npos) {
    if (!ReceiveMore()) return std::nullopt;
  }
  Request request;
  request.head = Take(received.find(kEndOfHead) + kEndOfHead.size());
  std::istringstream(request.head) >> request.verb >> request.target;

  // A client that sends this header may hold back the body until it is told to go on, so the
  // answer has to precede the wait below.
  if (request.Header("Expect") == "100-continue") Send("HTTP/1.1 100 Continue\r\n\r\n");
  // Without the header the text is empty, which gives 0 and an empty body.
  const size_t length = std::strtoul(request.Header("Content-Length").c_str(), nullptr, 10);
  while (received.size() < length) {
    if (!ReceiveMore()) return std::nullopt;
  }
  request.body = Take(length);
  return request;
}

bool Connection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
    // connection into an error instead of a SIGPIPE, which would end the process.
    const ssize_t count = send(socket.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (count < 0) return false;
    bytes.remove_prefix(count);
    bytesSent += count;
  }
  return true;
}

void Connection::Pause(std::chrono::milliseconds duration) const {
  // Incoming data is not watched for, so it does not cut the pause short.
  pollfd watch = {socket.Get(), POLLRDHUP, 0};
  poll(&watch, 1, static_cast<int>(duration.count()));
}

// The descriptor stays open, so its number cannot be reused while another thread still reads from
// it; that read returns.
void Connection::HangUp() const { shutdown(socket.Get(), SHUT_RDWR); }

bool Connection::ReceiveMore() {
  char block[1 << 16];
  const ssize_t count = recv(socket.Get(), block, sizeof block, 0);
  if (count > 0) received.append(block, count);
  return count > 0;
}

std::string Connection::Take(size_t count) {
  std::string taken = received.substr(0, count);
  received.erase(0, count);
  return taken;
}

}  // namespace peers
