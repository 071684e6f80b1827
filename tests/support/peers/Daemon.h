// What the installed servers share: a folder of their own, and a process that ends with its owner.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "support/ChildProcess.h"
#include "support/peers/Port.h"

namespace peers {

// Started by root, the server runs as "nobody", and the folder belongs to that user. Failures
// throw.
class Daemon {
 public:
  Daemon();
  ~Daemon();

  const std::filesystem::path& Folder() const { return folder; }
  // Both make the folders on the way, and answer the whole path.
  std::filesystem::path MakeFolder(const std::filesystem::path& name) const;
  std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const;

  // Runs a tool to its end, as the server's user.
  void Prepare(const Command& command) const;
  // Writes a new key and a certificate that it signs itself, valid for the server `name` alone:
  // "DNS:localhost" or "IP:127.0.0.1".
  void MakeCertificate(std::string_view name, const std::filesystem::path& key,
                       const std::filesystem::path& certificate) const;
  // Returns once `port` accepts connections.
  void Start(const Command& command, const Port& port);
  // What the server has printed.
  std::string Log() const;

 private:
  void HandOver(const std::filesystem::path& path) const;

  std::optional<uid_t> user;
  std::filesystem::path folder;
  std::optional<ChildProcess> process;
};

}  // namespace peers
