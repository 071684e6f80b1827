// The fixtures of the tests that use the started service as its clients do.
#pragma once

#include <gmock/gmock.h>

#include "end_to_end/TimerCycles.h"
#include "host/Idle.h"
#include "host/client/AsyncRead.h"
#include "host/client/File.h"
#include "support/ModuleTest.h"
#include "support/peers/Apache.h"
#include "support/peers/ScriptedServer.h"

using namespace std::chrono_literals;

inline constexpr size_t kKiB = 1024;
inline constexpr size_t kMiB = 1024 * kKiB;
inline constexpr ZSFileMode kReadWrite = kZSFileRead | kZSFileWrite;

// What reading a file to its end gave.
struct Outcome {
  int32_t status = 0;
  std::string body;
  ZSErrorCode error = kErrNone;

  bool operator==(const Outcome&) const = default;
};
void PrintTo(const Outcome& outcome, std::ostream* out);

inline Outcome Complete(std::string body, int32_t status = 200) {
  return {status, std::move(body)};
}

enum class Reading { Sync, Async, AsyncOncePerPeriod, AsyncOnOwnCycles };
void PrintTo(Reading reading, std::ostream* out);

// Afterwards it checks that the closed files have given up their cycles and their watches.
class NetworkTest : public ModuleTest {
 protected:
  explicit NetworkTest(Reading reading = Reading::Async);
  ~NetworkTest() override;

  ZSPathName PathOf(const std::string& url, const char* verb = nullptr);
  client::File Open(const std::string& url, const char* verb = nullptr);
  client::File OpenToSend(const std::string& url, const char* verb, std::string_view body);

  // These read in the fixture's way.
  client::ReadResult Read(const client::File& file, std::span<char> buffer) const;
  Outcome ReadAll(const client::File& file, size_t chunkSize = kMiB) const;
  Outcome Fetch(const std::string& url, const char* verb = nullptr);

  // Starts Apache on first use, and trusts its certificate.
  const peers::Apache& Apache();
  static void UseProxy(uint16_t port);

  // Runs the main loop for a while, and answers how often it turned.
  static int RunFor(std::chrono::milliseconds duration);
  // Runs it for a moment, and answers whether it slept between the host's idle calls.
  static bool MainLoopRests();
  // Whether a file has asked for the host's idle time.
  bool UsesIdleTime() const { return host::IdleProcedureCount() > idleProceduresAtStart; }

  const Reading reading;
  peers::ScriptedServer server;
  TimerCycles ownCycles;

 private:
  std::optional<peers::Apache> apache;
  int descriptorsAtStart;
  size_t idleProceduresAtStart = host::IdleProcedureCount();
};

class EachWayTest : public NetworkTest, public testing::WithParamInterface<Reading> {
 protected:
  EachWayTest() : NetworkTest(GetParam()) {}
};

// Runs a suite synchronously and asynchronously, or also under the two other sources of cycles.
#define READ_BOTH_WAYS(Suite) \
  INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(Reading::Sync, Reading::Async))
#define READ_EVERY_WAY(Suite)                                                     \
  INSTANTIATE_TEST_SUITE_P(                                                       \
      , Suite,                                                                    \
      testing::Values(Reading::Sync, Reading::Async, Reading::AsyncOncePerPeriod, \
                      Reading::AsyncOnOwnCycles))
