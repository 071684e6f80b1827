// An HTTP server inside this process, which does whatever it is told, and records what it is sent.
#pragma once

#include <list>
#include <map>
#include <mutex>
#include <thread>

#include "support/peers/Port.h"
#include "support/peers/Scripts.h"

namespace peers {

class ScriptedServer {
 public:
  explicit ScriptedServer(Loopback loopback = Loopback::IPv4);
  // Hangs up on everybody, and waits for the scripts to return.
  ~ScriptedServer();

  // Sets what is done with a request target, and answers its URL. Any other target gets 404.
  std::string On(const std::string& target, Script script);
  // The same, for a target of its own choosing.
  std::string Serve(Script script);

  const Port& Address() const { return port; }

  // A request is recorded before its script runs.
  std::vector<Request> Requests() const;
  Request LastRequest() const;
  size_t ConnectionCount() const;
  size_t OpenConnectionCount() const { return openConnections; }
  uint64_t BytesSent() const;

 private:
  void Accept();
  void Converse(Connection& connection);
  Script Record(const Request& request);

  Port port;
  int targetsChosen = 0;
  std::atomic<size_t> openConnections = 0;

  mutable std::mutex mutex;  // Guards the three members below.
  std::map<std::string, Script> scripts;
  std::vector<Request> requests;
  std::list<Connection> connections;

  std::vector<std::jthread> conversations;
  std::thread acceptor;
};

}  // namespace peers
