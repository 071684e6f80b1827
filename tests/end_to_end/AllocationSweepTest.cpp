// Each allocation from the host fails in turn. The work succeeds or says that it failed, leaves
// nothing behind, and succeeds when it is tried again.
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "end_to_end/NetworkTest.h"
#include "host/Host.h"
#include "host/client/HostHeap.h"

namespace {

using namespace peers;

// A module starts only once, so each attempt has a process of its own.
class StartUpSweepTest : public HostTest {
 protected:
  struct Ending {
    bool hadFailure;
    bool wasLoaded;
    std::string leftOver;  // What the host had not got back when it had stopped.
  };

  // Linking the module's libraries once spares each attempt that work.
  StartUpSweepTest() { dlopen(module.c_str(), RTLD_NOW); }

  Ending AttemptInOwnProcess(int failing) {
    // Without the cookie file of an earlier attempt, each makes the same allocations.
    std::filesystem::remove_all(folder / "netrova-host");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      alarm(60);
      const Ending ending = Attempt(failing);
      WriteFile("ending", std::string{ending.hadFailure, ending.wasLoaded} + ending.leftOver);
      std::exit(HasFailure());
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    const std::string ending = ReadFile(folder / "ending");
    return {ending.at(0) != 0, ending.at(1) != 0, ending.substr(2)};
  }

 private:
  Ending Attempt(int failing) const {
    host::FailAllocation(failing);
    const bool isLoaded = !host::LoadPlugin(module);
    const bool succeeded = isLoaded && StartServiceAndFirstRead();
    const bool hadFailure = failing > 0 && !host::AllocationFailureIsPending();
    host::FailAllocation(0);

    EXPECT_TRUE(succeeded || hadFailure);
    EXPECT_TRUE(!isLoaded || StartServiceAndFirstRead());
    EXPECT_EQ(host::FrameDepth(), 0U);
    host::Tick();
    host::Stop();
    return {hadFailure, isLoaded, host::Leaks()};
  }

  // The read is dropped before its transfer starts.
  static bool StartServiceAndFirstRead() {
    client::ImportTables(host::FindTable("Core", 0));
    const NetrovaTable* netrova = client::FindNetrova();
    if (netrova == nullptr || netrova->Initialize() != 0) return false;
    char byte[1];
    client::AsyncRead read;
    const client::File file(client::MakePathName("http://localhost/"));
    return file.OpenError() == kErrNone && read.Start(file, byte) == kErrNone;
  }

  const std::filesystem::path module = host::ProgramFolder() / "netrova.so";
};

TEST_F(StartUpSweepTest, FromLoadingToTheFirstRead) {
  const std::string keptByTheService = AttemptInOwnProcess(0).leftOver;
  int failing = 1;
  for (; !HasFailure(); ++failing) {
    SCOPED_TRACE(testing::Message() << "allocation " << failing);
    const Ending ending = AttemptInOwnProcess(failing);
    EXPECT_EQ(ending.leftOver, ending.wasLoaded ? keptByTheService : "");
    if (!ending.hadFailure) break;
  }
  EXPECT_GT(failing, 1);
}

const std::string kBody = "a body of several reads";

class TransferSweepTest : public EachWayTest {
 protected:
  TransferSweepTest() {
    netrova->UseBasicAuthentication(clientId, true);
    netrova->SetBasicAuthenticationCB(clientId, GiveLogin);
  }
  ~TransferSweepTest() override { netrova->DeleteClient(clientId); }

  void Sweep(ZSFileMode mode, Script granted) {
    const std::string url =
        server.Serve(Protect({R"(Basic realm="r")"}, "Basic dTpw", std::move(granted)));
    int failing = 1;
    for (;; ++failing) {
      SCOPED_TRACE(testing::Message() << "allocation " << failing);
      host::FailAllocation(failing);
      const Outcome outcome = Transfer(url, mode);
      if (host::AllocationFailureIsPending()) break;
      // A login that could not be made is one that was declined.
      EXPECT_TRUE(outcome.error != kErrNone || outcome == Complete("refused", 401) ||
                  outcome == Complete(kBody))
          << testing::PrintToString(outcome);

      // A flag that was left set would refuse these reads.
      ASSERT_EQ(Transfer(url, mode), Complete(kBody));
      ASSERT_EQ(host::Leaks(), "");
      ASSERT_EQ(host::FrameDepth(), 0U);
    }
    host::FailAllocation(0);
    EXPECT_GT(failing, 1);
  }

 private:
  static ZSBool GiveLogin(const char*, const char*, char** user, char** password, int32_t, int32_t,
                          void*) {
    *user = client::GiveText("u");
    *password = client::GiveText("p");
    return true;
  }

  Outcome Transfer(const std::string& url, ZSFileMode mode) {
    Outcome outcome = OpenAndRead(url, mode);
    netrova->ClearAllAuthentication(0);
    host::Tick();
    return outcome;
  }

  Outcome OpenAndRead(const std::string& url, ZSFileMode mode) {
    const client::File file(client::MakePathName(url.c_str()), mode);
    ZSErrorCode error = file.OpenError();
    if (error == kErrNone && mode == kReadWrite) error = file.Write(kBody);
    if (error != kErrNone) return {0, "", error};
    netrova->AttachClient(file.Handle(), clientId, nullptr);
    return ReadAll(file, 8);
  }

  const YXFClientId clientId = netrova->AddClient(nullptr, nullptr, 0);
};
READ_BOTH_WAYS(TransferSweepTest);

TEST_P(TransferSweepTest, OfAGetWithALogin) { Sweep(kZSFileRead, Answer(200, kBody)); }

TEST_P(TransferSweepTest, OfAPostWithALogin) { Sweep(kReadWrite, Echo()); }

}  // namespace
