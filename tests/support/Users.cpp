#include "support/Users.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/ChildProcess.h"

namespace {

// Below ctest's limit for a test. The run as root has to end here, where sudo passes a signal on
// to it: ctest's kill would end sudo alone, and leave the test running as root.
constexpr std::chrono::seconds kRootRunLimit{100};
constexpr std::chrono::seconds kEndingLimit{10};

// The variables that name the user's own folders stay root's, so that nothing that root makes
// lands where the user could not remove it. The test sets its own folders.
bool NamesAFolderOfTheUser(std::string_view variable) {
  return variable.starts_with("HOME=") || variable.starts_with("TMPDIR=") ||
         variable.starts_with("XDG_");
}

// The command run as root, with the rest of this process's environment: the test finds the same
// tools on PATH, and clears what it clears for itself.
Command AsRoot(const Command& command) {
  Command elevated = {"sudo", "--non-interactive", "--", "env"};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!NamesAFolderOfTheUser(*variable)) elevated.emplace_back(*variable);
  }
  elevated.insert(elevated.end(), command.begin(), command.end());
  return elevated;
}

std::string LastLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.find_last_of('\n') + 1);
}

}  // namespace

RunsAsRoot::RunsAsRoot() {
  if (geteuid() == 0) return;
  ChildProcess permission(AsRoot({"true"}));
  if (permission.Wait() != 0) {
    const std::string answer = LastLine(permission.Errors());
    throw std::runtime_error("this test needs root: " +
                             (answer.empty() ? "sudo could not be started" : answer));
  }

  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(test.test_suite_name()) + '.' + test.name();
  std::printf("Running %s again, as root through sudo\n", name.c_str());
  std::fflush(stdout);
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe").filename();
  ChildProcess run(AsRoot(BuiltProgram(self, {"--gtest_filter=" + name})),
                   {.output = STDOUT_FILENO, .errors = STDERR_FILENO});
  const std::optional<int> status = run.Wait(kRootRunLimit);
  if (!status) {
    kill(run.Id(), SIGTERM);
    run.Wait(kEndingLimit);
    throw std::runtime_error("the run as root did not end in time");
  }
  // The run as root was the test. Its body must not run again here, without the rights it needs.
  std::fflush(nullptr);
  std::_Exit(*status);
}
