#include "support/ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

constexpr int kCannotStart = 127;
constexpr int kSignalStatusBase = 128;

std::string Locate(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::istringstream folders(std::string(path != nullptr ? path : "/usr/bin") + ":/usr/sbin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return program;
}

// A file, unlike a pipe, never makes the child wait for a reader.
Descriptor NewCapture() {
  return Descriptor(Require(memfd_create("capture", MFD_CLOEXEC), "memfd"));
}

std::string Contents(const Descriptor& capture) {
  std::string bytes;
  char block[BUFSIZ];
  while (true) {
    const ssize_t count = pread(capture.Get(), block, sizeof block, bytes.size());
    if (count <= 0) return bytes;
    bytes.append(block, count);
  }
}

bool Become(uid_t user) {
  return setgroups(0, nullptr) == 0 && setgid(user) == 0 && setuid(user) == 0;
}

// Runs after a fork from a process with threads, so it makes system calls only.
[[noreturn]] void Execute(char* const* arguments, const ChildOptions& options, pid_t parent) {
  dup2(options.input, STDIN_FILENO);
  dup2(options.output, STDOUT_FILENO);
  dup2(options.errors, STDERR_FILENO);
  close_range(STDERR_FILENO + 1, ~0U, 0);
  setsid();
  signal(SIGPIPE, SIG_DFL);
  if (options.user && !Become(*options.user)) _exit(kCannotStart);
  // A change of user clears the signal, and the parent may have ended before it was set.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && getppid() == parent) execv(arguments[0], arguments);
  _exit(kCannotStart);
}

}  // namespace

ChildProcess::ChildProcess(Command command, const ChildOptions& options)
    : output(NewCapture()), errors(NewCapture()) {
  command.front() = Locate(command.front());
  std::vector<char*> arguments;
  for (std::string& argument : command) arguments.push_back(argument.data());
  arguments.push_back(nullptr);

  const Descriptor nothing(Require(open("/dev/null", O_RDONLY | O_CLOEXEC), "/dev/null"));
  ChildOptions settled = options;
  if (settled.input < 0) settled.input = nothing.Get();
  if (settled.output < 0) settled.output = output.Get();
  if (settled.errors < 0) settled.errors = errors.Get();

  const pid_t parent = getpid();
  id = Require(fork(), "fork");
  if (id == 0) Execute(arguments.data(), settled, parent);
}

ChildProcess::~ChildProcess() {
  if (status) return;
  kill(id, SIGKILL);
  waitpid(id, nullptr, 0);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
  const auto hasEnded = [this] {
    if (int report = 0; !status && waitpid(id, &report, WNOHANG) == id) {
      status = WIFEXITED(report) ? WEXITSTATUS(report) : kSignalStatusBase + WTERMSIG(report);
    }
    return status.has_value();
  };
  Eventually(hasEnded, limit);
  return status;
}

std::string ChildProcess::Output() const { return Contents(output); }
std::string ChildProcess::Errors() const { return Contents(errors); }

Command BuiltProgram(const std::string& name, const Command& arguments) {
  Command command{NETROVA_EMULATOR};
  command.push_back(std::filesystem::read_symlink("/proc/self/exe").replace_filename(name));
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

Command InMountNamespace(const char* script, const Command& arguments) {
  Command command = {"unshare", "--mount", "--map-root-user", "sh", "-c", script};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

Command WithoutDescriptorNames(const Command& command) {
  return InMountNamespace(R"(mount -t tmpfs none "/proc/$$/fd" && exec "$0" "$@")", command);
}
