#include "support/peers/ScriptedServer.h"

#include <sys/socket.h>

namespace peers {

ScriptedServer::ScriptedServer(Loopback loopback) : port(loopback) {
  Require(listen(port.Socket(), SOMAXCONN), "listen");
  acceptor = std::thread([this] { Accept(); });
}

ScriptedServer::~ScriptedServer() {
  shutdown(port.Socket(), SHUT_RDWR);
  acceptor.join();
  for (const Connection& connection : connections) connection.HangUp();
}

std::string ScriptedServer::On(const std::string& target, Script script) {
  const std::scoped_lock lock(mutex);
  scripts[target] = std::move(script);
  return port.Url(target);
}

std::string ScriptedServer::Serve(Script script) {
  return On("/" + std::to_string(++targetsChosen), std::move(script));
}

std::vector<Request> ScriptedServer::Requests() const {
  const std::scoped_lock lock(mutex);
  return requests;
}

Request ScriptedServer::LastRequest() const {
  const std::scoped_lock lock(mutex);
  return requests.at(requests.size() - 1);
}

size_t ScriptedServer::ConnectionCount() const {
  const std::scoped_lock lock(mutex);
  return connections.size();
}

uint64_t ScriptedServer::BytesSent() const {
  const std::scoped_lock lock(mutex);
  uint64_t total = 0;
  for (const Connection& connection : connections) total += connection.BytesSent();
  return total;
}

void ScriptedServer::Accept() {
  while (true) {
    Descriptor socket(accept4(port.Socket(), nullptr, nullptr, SOCK_CLOEXEC));
    if (socket.Get() < 0) return;
    const std::scoped_lock lock(mutex);
    Connection& connection = connections.emplace_back(std::move(socket));
    ++openConnections;
    conversations.emplace_back([this, &connection] { Converse(connection); });
  }
}

void ScriptedServer::Converse(Connection& connection) {
  while (const std::optional<Request> request = connection.Receive()) {
    Record (*request)(*request, connection);
  }
  connection.HangUp();
  --openConnections;
}

Script ScriptedServer::Record(const Request& request) {
  const std::scoped_lock lock(mutex);
  requests.push_back(request);
  const auto found = scripts.find(request.target);
  return found != scripts.end() ? found->second : Answer(404);
}

}  // namespace peers
