// Another program, run for a test or a benchmark.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/Posix.h"

using Command = std::vector<std::string>;

struct ChildOptions {
  // Descriptors for the standard streams. Without one, input is empty and output is captured.
  int input = -1;
  int output = -1;
  int errors = -1;
  // Runs the program as this user. A program that changes user by itself would lose the signal
  // that ends it with its parent.
  std::optional<uid_t> user = std::nullopt;
};

// The child inherits the environment and has no controlling terminal. It is killed when this
// object ends, and also when the thread that started it ends, however that happens.
class ChildProcess {
 public:
  // A program named without a slash is looked for on PATH, then in /usr/sbin. One that cannot be
  // started exits with 127.
  explicit ChildProcess(Command command, const ChildOptions& options = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Id() const { return id; }

  // The exit status, or 128 plus the number of a fatal signal. Nothing when the child is still
  // running after `limit`.
  std::optional<int> Wait(std::chrono::milliseconds limit = kPatience);

  // What has been captured so far.
  std::string Output() const;
  std::string Errors() const;

 private:
  Descriptor output;
  Descriptor errors;
  pid_t id;
  std::optional<int> status;
};

// The command that runs a program of this build, with the emulator in front when it needs one.
Command BuiltProgram(const std::string& name, const Command& arguments = {});

// The command that runs a shell's `script` in a mount namespace of its own, where it may mount as
// root; `arguments` are the script's $0, $1 and so on. What it mounts is seen there alone.
Command InMountNamespace(const char* script, const Command& arguments);

// The command in a mount namespace of its own, where its /proc/self/fd is an empty folder, as on a
// system without /proc.
Command WithoutDescriptorNames(const Command& command);
