// Runs the code of docs/client-guide.md, which the build takes out of the page.
#include "client-guide.inc"
#include "end_to_end/NetworkTest.h"
#include "host/Folders.h"
#include "support/peers/Tinyproxy.h"

namespace {

using testing::HasSubstr;

// A test keeps its open file in `file`, and the destructor closes whatever is there at the end,
// even after a failed ASSERT. A test that opens several files must close the earlier one and put
// null back first, or its handle would be lost. The tests that open nothing leave null for the
// destructor.
class ClientGuideTest : public NetworkTest {
 protected:
  // A failed Connect is recorded, but since this is no fatal failure the test body still runs.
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
  // The comma runs one idle step and then gives the flag, so the download moves on whenever
  // RunUntil asks whether it has finished.
  ASSERT_TRUE(host::RunUntil([&] { return OnIdle(&download), download.finished; }, 30s));
  EXPECT_EQ(download.error, kErrNone);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both bodies of 200,000 bytes.
  EXPECT_TRUE(download.body == bytes);
}

TEST_F(ClientGuideTest, LogsInAndReadsSynchronouslyFromTheServerOfTheLoginAlone) {
  const std::string url = Apache().Publish("/digest/secret.txt", "for readers only");
  constexpr std::string_view kHost = "127.0.0.1";
  Account account = {std::string(kHost), peers::Apache::kUser, peers::Apache::kPassword};
  const YXFClientId client = NewDigestClient();
  std::string body;
  std::string elsewhere = url;
  elsewhere.replace(elsewhere.find(kHost), kHost.size(), "localhost");
  ASSERT_EQ(::Open(elsewhere.c_str(), kZSFileRead, &file), kErrNone);
  LogInAs(account, client, file);
  EXPECT_EQ(::ReadAll(file, body), kErrNone);
  // The refusal is a transfer like any other, so ReadAll succeeds above and only the status tells
  // that the login did not go out.
  EXPECT_EQ(gNetrova->GetResponseStatusCode(file), 401);

  // The exchange puts null into `file` before the close, so if the next Open fails and ends the
  // test, the destructor does not close this handle a second time.
  ZolvSupport_CloseFile(std::exchange(file, nullptr));
  body.clear();
  ASSERT_EQ(::Open(url.c_str(), kZSFileRead, &file), kErrNone);
  LogInAs(account, client, file);
  EXPECT_EQ(::ReadAll(file, body), kErrNone);
  EXPECT_EQ(body, "for readers only");
}

TEST_F(ClientGuideTest, CatchesAFailedTransfer) {
  // Opening succeeds although the server cannot be reached; the failure comes out at the read.
  ASSERT_EQ(::Open("http://127.0.0.1:1/", kZSFileRead, &file), kErrNone);
  std::string body;
  EXPECT_EQ(::ReadAll(file, body), kErrFileGeneral);
}

TEST_F(ClientGuideTest, TakesHeadersThatAGetWillNotSendAndFailsTheReadOfAUrlTooLong) {
  // Both lengths pass the Open and fail in the read, each with an error of its own. They count the
  // letters after the slash, so the whole URL is a little longer.
  const std::pair<size_t, ZSErrorCode> cases[] = {{2'000'000, kErrNoMemory},
                                                  {8'000'000, kErrFileGeneral}};
  for (const auto& [length, failure] : cases) {
    const std::string url = Apache().Url("/") + std::string(length, 'x');
    ASSERT_EQ(::Open(url.c_str(), kZSFileRead, &file), kErrNone);
    EXPECT_TRUE(gNetrova->AddRequestHeader(file, "X-Kept", "but never sent"));
    std::string body;
    EXPECT_EQ(::ReadAll(file, body), failure) << length;
    ZolvSupport_CloseFile(std::exchange(file, nullptr));
  }
}

// The examples of RFC 3986 section 5.4.1, less those whose result the service writes otherwise.
TEST_F(ClientGuideTest, ResolvesAReferenceAsTheRfcDoesButForTwoDifferences) {
  const char* base = "http://a/b/c/d;p?q";
  // The base stands for the folder /b/c/ with the query q. From there ../g leaves /b/g, and
  // ../../../g climbs past the root and stops at /g. The rows that part from the strict rules are
  // http:g, which is taken as relative, and /./g, which keeps its dot.
  const std::pair<const char*, const char*> cases[] = {
      {"g", "http://a/b/c/g"},        {"./g", "http://a/b/c/g"},
      {"g/", "http://a/b/c/g/"},      {"/g", "http://a/g"},
      {"?y", "http://a/b/c/d;p?y"},   {"g?y", "http://a/b/c/g?y"},
      {"#s", "http://a/b/c/d;p?q#s"}, {"g?y#s", "http://a/b/c/g?y#s"},
      {";x", "http://a/b/c/;x"},      {"", "http://a/b/c/d;p?q"},
      {".", "http://a/b/c/"},         {"..", "http://a/b/"},
      {"../g", "http://a/b/g"},       {"../..", "http://a/"},
      {"../../../g", "http://a/g"},   {"g;x=1/../y", "http://a/b/c/y"},
      {"http:g", "http://a/b/c/g"},   {"/./g", "http://a/./g"},
      {"//g", "http://g/"},
  };
  for (const auto& [reference, resolved] : cases) {
    EXPECT_EQ(Resolve(base, reference), resolved) << reference;
  }
  // The result has 213 characters, 13 of the folder and 200 of the reference, and must come back
  // whole.
  const std::string longer(200, 'g');
  EXPECT_EQ(Resolve(base, longer.c_str()), "http://a/b/c/" + longer);
}

TEST_F(ClientGuideTest, ComparesEscapesAsTheyStand) {
  // Starts as a failure, so that the check at the end shows that the comparisons have written
  // success here.
  YXFError error = kYXFFailed;
  EXPECT_NE(gNetrova->CompareUrl("http://a/%7Eb", "http://a/~b", kComparePath, &error), kUrlsEqual);
  EXPECT_NE(gNetrova->CompareUrl("http://a/%7Eb", "http://a/%7eb", kComparePath, &error),
            kUrlsEqual);
  // Either flag alone is enough to make %7E and %7e equal.
  for (const uint32_t fold : {kCompareFoldEscapes, kCompareFoldPath}) {
    EXPECT_EQ(gNetrova->CompareUrl("http://a/%7Eb", "http://a/%7eb", kComparePath | fold, &error),
              kUrlsEqual);
  }
  EXPECT_EQ(error, kYXFSuccess);
}

TEST_F(ClientGuideTest, GoesThroughTheProxyOfThePreferencesOrElseOfTheEnvironment) {
  const peers::Tinyproxy proxy;
  const auto fetch = [&](const std::string& url) {
    EXPECT_EQ(::Open(url.c_str(), kZSFileRead, &file), kErrNone);
    std::string body;
    EXPECT_EQ(::ReadAll(file, body), kErrNone);
    ZolvSupport_CloseFile(std::exchange(file, nullptr));
    return body;
  };
  const std::string chosen = Apache().Publish("/by-proxy.txt", "by proxy");
  ::UseProxy("127.0.0.1", proxy.PortNumber());
  EXPECT_EQ(fetch(chosen), "by proxy");
  // Apache would give the same body without the proxy, so only the proxy's log shows which way the
  // request went.
  EXPECT_THAT(proxy.Log(), HasSubstr("GET " + chosen));

  host::SetPreferenceInt("UnixYXFPreferences", "IsDirectConnection", 1);
  setenv("http_proxy", ("127.0.0.1:" + std::to_string(proxy.PortNumber())).c_str(), true);
  // The query makes this URL differ from the first, whose line in the log could otherwise satisfy
  // the last check.
  const std::string direct = chosen + "?direct";
  EXPECT_EQ(fetch(direct), "by proxy");
  unsetenv("http_proxy");
  EXPECT_THAT(proxy.Log(), HasSubstr("GET " + direct));
}

// Netrova comes first, so that the other plug-in's import callback finds its table. The program
// reads the URL at once, then the module reads it in idle time.
TEST_F(ClientGuideTest, TriesAPlugInUnderTheStandIn) {
  const std::string text = "read under the stand-in";
  const std::string url = Apache().Publish("/tried.txt", text);
  const std::string netrova = host::ProgramFolder() / "netrova.so";
  const std::string other = host::ProgramFolder() / "client_plugin.so";

  ChildProcess program(BuiltProgram("try-plugin", {netrova, other, url}));
  EXPECT_EQ(program.Wait(), 0) << program.Errors();
  EXPECT_EQ(program.Output(), text + text);

  ChildProcess reversed(BuiltProgram("try-plugin", {other, netrova, url}));
  EXPECT_EQ(reversed.Wait(), 1);
  EXPECT_THAT(reversed.Errors(), HasSubstr("client_plugin.so: the import step failed"));
}

}  // namespace
