// Runs the code of docs/client-guide.md, which the build takes out of the page.
#include "client-guide.inc"
#include "end_to_end/NetworkTest.h"

namespace {

class ClientGuideTest : public NetworkTest {
 protected:
  ClientGuideTest() { EXPECT_TRUE(Connect()); }
  ~ClientGuideTest() override { ZolvSupport_CloseFile(file); }

  ZSFile file = nullptr;
};

TEST_F(ClientGuideTest, UploadsAndDownloadsAsynchronously) {
  const std::string url = Apache().Url("/report.pdf");
  const std::string bytes(200'000, 'x');
  int32_t status = 0;
  ASSERT_EQ(Put(url.c_str(), bytes, &status), kErrNone);
  EXPECT_EQ(status, 201);

  ASSERT_EQ(::Open(url.c_str(), kZSFileRead, &file), kErrNone);
  Download download = {file};
  ASSERT_TRUE(host::RunUntil([&] { return OnIdle(&download), download.finished; }, 30s));
  EXPECT_EQ(download.error, kErrNone);
  EXPECT_TRUE(download.body == bytes);
}

TEST_F(ClientGuideTest, LogsInAndReadsSynchronously) {
  const std::string url = Apache().Publish("/digest/secret.txt", "for readers only");
  Account account = {peers::Apache::kUser, peers::Apache::kPassword};
  ASSERT_EQ(::Open(url.c_str(), kZSFileRead, &file), kErrNone);
  LogInAs(account, NewDigestClient(), file);
  std::string body;
  EXPECT_EQ(::ReadAll(file, body), kErrNone);
  EXPECT_EQ(body, "for readers only");
}

TEST_F(ClientGuideTest, CatchesAFailedTransfer) {
  ASSERT_EQ(::Open("http://127.0.0.1:1/", kZSFileRead, &file), kErrNone);
  std::string body;
  EXPECT_EQ(::ReadAll(file, body), kErrFileGeneral);
}

}  // namespace
