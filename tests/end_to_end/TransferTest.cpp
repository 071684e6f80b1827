// The main paths, under every way of reading.
#include "end_to_end/NetworkTest.h"
#include "host/Preferences.h"
#include "support/peers/Tinyproxy.h"

namespace {

using namespace peers;
using testing::ElementsAre;
using testing::HasSubstr;

using TransferTest = EachWayTest;
READ_EVERY_WAY(TransferTest);

TEST_P(TransferTest, ReadsADocumentInPieces) {
  const std::string document = Pattern(300 * kKiB);
  const client::File file = Open(Apache().Publish("/two words.pdf", document));
  // Opening alone yields neither status nor type, as no answer has been read yet.
  EXPECT_EQ(file.Status(), 0);
  EXPECT_EQ(file.MediaType(), std::nullopt);

  // The document has 307,200 bytes, so three pieces are full and the last holds 7,197.
  EXPECT_EQ(ReadAll(file, 100'001), Complete(document));
  EXPECT_EQ(file.MediaType(), "application/pdf");
  // Reading on at the end stays empty and without error, however often it is repeated.
  EXPECT_EQ(ReadAll(file), Complete(""));
  EXPECT_EQ(ReadAll(file), Complete(""));
}

TEST_P(TransferTest, ReadsOverHttps) {
  const std::string document = Pattern(300 * kKiB);
  Apache().Publish("/a.pdf", document);
  EXPECT_EQ(Fetch(Apache().SecureUrl("/a.pdf")), Complete(document));
}

// A transfer that runs ahead of its reader is stopped at any point, also between two chunks of one
// packet, or when the server has already hung up.
TEST_P(TransferTest, ReadsALongBodyOfUnknownLength) {
  // Equal to 1000 and written in hex to match the "3E8" that starts each chunk below.
  constexpr size_t kChunkSize = 0x3E8;
  const std::string body = Pattern(3000 * kChunkSize);
  std::string chunked = Head(200, {"Transfer-Encoding: chunked"});
  for (size_t at = 0; at < body.size(); at += kChunkSize) {
    chunked += "3E8\r\n" + body.substr(at, kChunkSize) + "\r\n";
  }
  // The first response ends with the chunk of size zero. The second states no length, so only the
  // hang-up marks its end.
  for (const std::string& response : {chunked + "0\r\n\r\n", Head(200) + body}) {
    EXPECT_EQ(ReadAll(Open(server.Serve(SendAndHangUp(response))), 10 * kKiB), Complete(body));
  }
}

TEST_P(TransferTest, ReadsALocalFile) {
  const std::string document = Pattern(10 * kKiB);
  WriteFile("two words.pdf", document);
  const client::File file = Open("file://" + folder.string() + "/two%20words.pdf");
  // A local file has no HTTP status, hence the 0, and it lists no addresses either.
  EXPECT_EQ(ReadAll(file, kKiB), Complete(document, 0));
  EXPECT_EQ(ReadAll(file), Complete("", 0));
  EXPECT_EQ(file.MediaType(), std::nullopt);
  EXPECT_THAT(file.Urls(), ElementsAre());
}

TEST_P(TransferTest, NamesALocalFileByItsPathAndQueryAlone) {
  WriteFile("a.pdf", "document");
  // The question mark is part of this file's name: "?x" is kept when the file is looked up, while
  // the part from "#" on is dropped.
  WriteFile("b?x", "query");
  EXPECT_EQ(Fetch("file://" + folder.string() + "/a.pdf#page=2"), Complete("document", 0));
  EXPECT_EQ(Fetch("file://" + folder.string() + "/b?x#y"), Complete("query", 0));
}

TEST_P(TransferTest, FindsALocalFileWhoseNameIsEscapedTwice) {
  WriteFile("two words", "text");
  // "%2520" becomes "%20" and then a blank.
  EXPECT_EQ(Fetch("file://" + folder.string() + "/two%2520words"), Complete("text", 0));
}

TEST_P(TransferTest, WorksOnADescriptorThatCannotBeWatched) {
  // New descriptors get the lowest free number, so holding the low ones until the test ends pushes
  // the transfer's sockets above them.
  const std::vector<Descriptor> taken = TakeLowDescriptors();
  EXPECT_EQ(Fetch(server.Serve(After(20ms, Generate(100 * kKiB)))), Complete(Pattern(100 * kKiB)));
}

TEST_P(TransferTest, GoesOnAfterTheResolverHasAnswered) {
  server.On("/", Answer(200, "found"));
  // The test resolver sleeps 100 ms on this name, so the transfer has to pause and then go on by
  // itself.
  EXPECT_EQ(Fetch("http://slow.test:" + std::to_string(server.Address().Number())),
            Complete("found"));
}

TEST_P(TransferTest, PutsADocumentThroughARedirect) {
  const std::string document = Pattern(300 * kKiB);
  EXPECT_EQ(ReadAll(OpenToSend(Apache().Url("/moved/a.pdf"), "PUT", document)).status, 201);
  EXPECT_TRUE(ReadFile(Apache().FileOf("/a.pdf")) == document);

  // Apache redirects before the body is sent; this server only when it has had all of it.
  const std::string url = server.Serve(Redirect(server.Serve(Echo()), 307));
  // Here the whole body has gone out before the 307 arrives, so it must be sent again from its
  // start.
  EXPECT_EQ(ReadAll(OpenToSend(url, "PUT", document)), Complete(document));
}

TEST_P(TransferTest, PostsABody) {
  const std::string body = Pattern(2 * kMiB);
  EXPECT_EQ(ReadAll(OpenToSend(server.Serve(Echo()), "POST", body)), Complete(body));
  EXPECT_EQ(server.LastRequest().verb, "POST");
}

TEST_P(TransferTest, DeliversAnErrorPageLikeAnyBody) {
  EXPECT_EQ(ReadAll(Open(server.Serve(Answer(404, "nothing here"))), 8),
            Complete("nothing here", 404));
}

TEST_P(TransferTest, GoesThroughTheProxyOfThePreferences) {
  const Tinyproxy proxy;
  const std::string url = Apache().Publish("/a.txt", "text");
  UseProxy(proxy.PortNumber());
  EXPECT_EQ(Fetch(url), Complete("text"));
  EXPECT_EQ(Fetch(Apache().SecureUrl("/a.txt")), Complete("text"));
  // Plain http asks the proxy for the full address, while https asks it for a tunnel, so the log
  // shows CONNECT and not the path.
  EXPECT_THAT(proxy.Log(), AllOf(HasSubstr("GET " + url), HasSubstr("CONNECT localhost:")));

  // The proxy is still set, but a direct connection takes precedence.
  host::SetPreferenceInt("UnixYXFPreferences", "IsDirectConnection", 1);
  EXPECT_EQ(Fetch(Apache().Publish("/direct.txt", "text")), Complete("text"));
  EXPECT_THAT(proxy.Log(), Not(HasSubstr("direct.txt")));
}

// Every file keeps one read going, until each has come up short.
class ManyFilesTest : public EachWayTest {
 protected:
  static constexpr size_t kChunkSize = 40'000;

  // A pending read writes into chunk, so a Download must stay where it is. The test keeps them in
  // a std::list, which never moves its elements.
  struct Download {
    explicit Download(client::File file) : file(std::move(file)) { ReadOn(); }

    void ReadOn() { EXPECT_EQ(read.Start(file, chunk), kErrNone); }

    // True once the body is whole.
    bool Advance() {
      // A loop, because the next read may already be done when it is started.
      while (!hasEnded && read.IsDone()) {
        EXPECT_EQ(read.Result().error, kErrNone);
        body.append(chunk, read.Result().bytes);
        // A read shorter than the chunk means the end. From then on Advance just returns true, so
        // a finished file is counted at every later pass.
        hasEnded = read.Result().bytes < kChunkSize;
        if (!hasEnded) ReadOn();
      }
      return hasEnded;
    }

    char chunk[kChunkSize];
    client::AsyncRead read;
    client::File file;
    std::string body;
    bool hasEnded = false;
  };
};
INSTANTIATE_TEST_SUITE_P(, ManyFilesTest,
                         testing::Values(Reading::Async, Reading::AsyncOncePerPeriod,
                                         Reading::AsyncOnOwnCycles));

TEST_P(ManyFilesTest, KeepsTheirBytesApart) {
  constexpr int kFiles = 60;
  // Document n lacks the first n * 1001 bytes of the pattern, so no two are alike. The shortest, n
  // = 59, has 43,341 bytes and still needs a second read.
  const auto documentOf = [](int n) { return Pattern(100 * kKiB).substr(n * 1001); };
  std::list<Download> downloads;
  for (int n = 0; n < kFiles; ++n) {
    downloads.emplace_back(Open(Apache().Publish("/" + std::to_string(n), documentOf(n))));
  }
  // Counting also does the work: each pass calls Advance on every file, which collects its bytes
  // and starts its next read.
  host::RunUntil([&] { return std::ranges::count_if(downloads, &Download::Advance) == kFiles; });

  int n = 0;
  for (const Download& download : downloads) EXPECT_TRUE(download.body == documentOf(n++)) << n;
}

}  // namespace
