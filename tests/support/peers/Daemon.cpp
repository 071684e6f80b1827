/*
 * Keeps a server's files and process together. The user is settled first, because every folder,
 * file and process made later is given to it; without root it stays empty, and all of them belong
 * to the caller. Start and Prepare throw with what the program printed.
 */
#include "support/peers/Daemon.h"

#include <cstdlib>
#include <fstream>

namespace peers {
namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

Daemon::Daemon() {
  if (geteuid() == 0) user = kNobody;
  // Not $TMPDIR, which another user may be unable to enter.
  char name[] = "/tmp/netrova-peer-XXXXXX";
  // Replaces the X's in `name` in place. The new folder admits its owner alone, so a server under
  // another user needs the HandOver below.
  Require(mkdtemp(name) != nullptr ? 0 : -1, name);
  folder = name;
  HandOver(folder);
}

Daemon::~Daemon() {
  // The process goes first, so that it cannot write into the folder while that is being removed.
  process.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void Daemon::HandOver(const std::filesystem::path& path) const {
  if (user) Require(chown(path.c_str(), *user, *user), "chown");
}

std::filesystem::path Daemon::MakeFolder(const std::filesystem::path& name) const {
  std::filesystem::path path = folder;
  for (const std::filesystem::path& step : name) {
    // True just for a folder that is new, so existing ones keep their owner. For "documents/basic"
    // it hands over "documents" and then "documents/basic". An empty `name` answers the daemon's
    // folder.
    if (create_directory(path /= step)) HandOver(path);
  }
  return path;
}

std::filesystem::path Daemon::Write(const std::filesystem::path& name,
                                    std::string_view bytes) const {
  std::filesystem::path path = MakeFolder(name.parent_path()) / name.filename();
  std::ofstream(path, std::ios::binary) << bytes;
  HandOver(path);
  return path;
}

void Daemon::Prepare(const Command& command) const {
  ChildProcess tool(command, {.user = user});
  if (tool.Wait() != 0) throw std::runtime_error(command.front() + " failed: " + tool.Errors());
}

void Daemon::MakeCertificate(std::string_view name, const std::filesystem::path& key,
                             const std::filesystem::path& certificate) const {
  // "DNS:localhost" gives "localhost". Without a colon, npos + 1 wraps to 0 and the whole name is
  // kept.
  const std::string_view value = name.substr(name.find(':') + 1);
  Prepare({"openssl", "req", "-x509", "-nodes", "-days", "2", "-newkey", "ec", "-pkeyopt",
           "ec_paramgen_curve:prime256v1", "-subj", "/CN=" + std::string(value), "-addext",
           "subjectAltName=" + std::string(name), "-keyout", key, "-out", certificate});
}

void Daemon::Start(const Command& command, const Port& port) {
  process.emplace(command, ChildOptions{.user = user});
  // Also stops when the process has ended, so a server that fails at once does not use up the
  // whole wait.
  Eventually([&] { return port.Accepts() || process->Wait({}); });
  if (!port.Accepts()) throw std::runtime_error(command.front() + " did not start: " + Log());
}

std::string Daemon::Log() const { return process->Output() + process->Errors(); }

}  // namespace peers
