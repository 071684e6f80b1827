/*
 * Runs small commands through ChildProcess to pin down what Wait returns: the exit code, 128 plus
 * the signal's number, 127 for an unknown program, or nothing when time runs out.
 */
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(ChildProcessTest, ReportsOutputAndStatus) {
  ChildProcess shell({"sh", "-c", "echo out; echo err >&2; exit 3"});
  EXPECT_EQ(shell.Wait(), 3);
  EXPECT_EQ(shell.Output(), "out\n");
  EXPECT_EQ(shell.Errors(), "err\n");

  EXPECT_EQ(ChildProcess({"sh", "-c", "kill $$"}).Wait(), 128 + SIGTERM);
  EXPECT_EQ(ChildProcess({"no-such-program"}).Wait(), 127);
  EXPECT_EQ(ChildProcess({"sleep", "100"}).Wait(std::chrono::milliseconds(10)), std::nullopt);
}

TEST(ChildProcessTest, EndsWithWhoeverStartedIt) {
  std::optional<ChildProcess> child;
  std::thread([&] {
    child.emplace(Command{"sh", "-c", "echo started; exec sleep 100"});
    Eventually([&] { return !child->Output().empty(); });
  }).join();
  // The starting thread has ended, which must kill the child: 128 + 9 = 137.
  EXPECT_EQ(child->Wait(), 128 + SIGKILL);
}

}  // namespace
