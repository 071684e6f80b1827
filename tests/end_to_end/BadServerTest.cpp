// Transfers that fail must say so, and no server can hang the viewer or fill its memory.
#include <ctime>
#include <new>

#include "end_to_end/NetworkTest.h"

namespace {

// Read by the operator below. A test that sets it must clear it again, or later allocations of
// that form in this process would fail too.
bool gSpillNodesFail = false;

}  // namespace

// The form with which the service allocates its spill nodes.
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  // Only the nothrow array form is replaced, so other allocations go on working while the flag is
  // set. The memory comes from the ordinary array form.
  return gSpillNodesFail ? nullptr : operator new[](size);
}

namespace {

using namespace peers;
using client::ReadResult;

// Counts the calling thread alone, and its clock stands still while that thread sleeps.
std::chrono::nanoseconds ThreadCpuTime() {
  timespec time = {};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

class BadServerTest : public EachWayTest {
 protected:
  // Reads the next `size` bytes, which start at `offset` of the pattern, and keeps none of them.
  void ExpectPattern(const client::File& file, uint64_t offset, uint64_t size) {
    std::string chunk(kMiB, 0);
    // Each round reads a full chunk, so the size has to be a whole number of MiB; with 1.5 MiB the
    // second round would read past the range.
    for (const uint64_t end = offset + size; offset < end; offset += chunk.size()) {
      ASSERT_EQ(Read(file, chunk), ReadResult{chunk.size()}) << "at " << offset;
      ASSERT_TRUE(MatchesPattern(chunk, offset)) << "at " << offset;
    }
  }

  void ExpectUntrusted(const std::string& host) {
    const std::string url = Apache().SecureUrl("", host);
    testing::internal::CaptureStdout();
    const Outcome outcome = Fetch(url + "/a.txt");
    // The expected message names the host and the port, which is whatever follows the last colon
    // of the URL.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "SSL Error!!!. Try <zolvshow -installCertificate " + host + " " +
                  url.substr(url.rfind(':') + 1) + "> on command line or refer help.\n");
    EXPECT_EQ(outcome, (Outcome{0, "", kErrFileGeneral}));
  }
};
READ_BOTH_WAYS(BadServerTest);

TEST_P(BadServerTest, NoAnswerIsAFailure) {
  // The three URLs fail at different stages: connecting, resolving the name, and waiting for an
  // answer that never starts.
  const Port closed;
  for (const std::string& url :
       {closed.Url(), std::string("http://unknown.test/"), server.Serve(SendAndHangUp(""))}) {
    EXPECT_EQ(Fetch(url), (Outcome{0, "", kErrFileGeneral})) << url;
  }
}

TEST_P(BadServerTest, ACutOrMalformedResponseIsAFailure) {
  // A chunked body ends only with a chunk of size zero. "4\r\n1234\r\n" and a hang-up is therefore
  // a cut body, although all four bytes arrived.
  const std::string chunked = Head(200, {"Transfer-Encoding: chunked"});
  for (const std::string& response : std::vector<std::string>{
           "HTTP/1.1 200",
           "HTTP/1.1 200 OK\r\n",
           "HTTP/1.1 200 OK\r\nContent-Type: text/pl",
           "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n",
           "HTTP/1.1 100 Continue\r\n\r\n",
           "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n",
           "not HTTP at all\r\n\r\n",
           Head(200, {"Content-Length: -5"}),
           Head(200, {"Content-Length: 5"}),
           Head(404, {"Content-Length: 5"}) + "1234",
           chunked + "4\r\n1234\r\n",
           chunked + "zz\r\n",
       }) {
    EXPECT_EQ(Fetch(server.Serve(SendAndHangUp(response))).error, kErrFileGeneral) << response;
  }
  // The redirect itself is whole and only its target is cut, so the failure has to come from the
  // last response.
  const std::string cutHead = server.Serve(SendAndHangUp("HTTP/1.1 200 OK\r\n"));
  EXPECT_EQ(Fetch(server.Serve(Redirect(cutHead))).error, kErrFileGeneral);
}

TEST_P(BadServerTest, AnUnusualButWholeResponseIsNoFailure) {
  // With neither a length nor chunks, the closed connection marks the end of the body, so the
  // hang-up is a proper end here. An interim 103 head must not be taken for the final one.
  for (const std::string& response : std::vector<std::string>{
           Head(200) + "body",
           "HTTP/1.0 200 OK\nA: b\n\nbody",
           Head(103, {"Link: </a>"}) + Head(200) + "body",
           Head(200, {"Set-Cookie:", "Location:", "Folded: a", " b"}) + "body",
           Head(200, {"Transfer-Encoding: chunked"}) + "4\r\nbody\r\n0\r\nTrailer: t\r\n\r\n",
       }) {
    EXPECT_EQ(Fetch(server.Serve(SendAndHangUp(response))), Complete("body")) << response;
  }
}

// The plug-in's string functions read a text with this mark on to a pair of zero bytes.
TEST_P(BadServerTest, AMediaTypeThatLooksLikeUtf16IsOnlyBytes) {
  for (const std::string type : {"\xFE\xFF", "\xFE\xFF/", "\xFE\xFFtext/plain"}) {
    const client::File file = Open(server.Serve(Answer(200, "", {"Content-Type: " + type})));
    EXPECT_EQ(ReadAll(file), Complete(""));
    // The bytes come back unchanged, even when the mark is all there is.
    EXPECT_EQ(file.MediaType(), type);
  }
}

TEST_P(BadServerTest, ReadsSucceedUpToTheCutAndFailFromThere) {
  const client::File file =
      Open(server.Serve(SendAndHangUp(Head(200, {"Content-Length: 99"}) + "0123456789")));
  std::string buffer(4, 0);
  EXPECT_EQ(Read(file, buffer), ReadResult{4});
  // Leaves time for the hang-up to arrive, so the next read shows that bytes received before it
  // are still handed out.
  RunFor(50ms);
  EXPECT_EQ(Read(file, buffer), ReadResult{4});
  EXPECT_EQ(buffer, "4567");
  // Two of the ten bytes are left when four are asked for. A synchronous read reports only the
  // error, while the other way delivers "89" first.
  EXPECT_EQ(ReadAll(file, 4),
            (Outcome{200, reading == Reading::Sync ? "" : "89", kErrFileGeneral}));
  // The failure lasts: further reads repeat it and do not look like a normal end.
  EXPECT_EQ(Read(file, buffer), (ReadResult{0, kErrFileGeneral}));
  EXPECT_EQ(Read(file, buffer), (ReadResult{0, kErrFileGeneral}));
}

TEST_P(BadServerTest, ACertificateMustBeTrustedAndNameTheHost) {
  Apache().Publish("/a.txt", "text");
  ExpectUntrusted("127.0.0.1");
  // The first check needs this variable still set, so that only the host name is wrong there.
  // Without it the certificate is no longer trusted, even for the right name.
  unsetenv("ZOLV_INSTALL_DIR");
  ExpectUntrusted("localhost");
}

TEST_P(BadServerTest, BytesThatCannotBeSpilledFailTheTransfer) {
  const client::File file = Open(server.Serve(Answer(200, "0123456789")));
  // Set only after the file is open, and cleared before the result is checked. The first read of
  // four bytes still succeeds, which gives "0123" before the error.
  gSpillNodesFail = true;
  const Outcome outcome = ReadAll(file, 4);
  gSpillNodesFail = false;
  EXPECT_EQ(outcome, (Outcome{200, "0123", kErrNoMemory}));
}

TEST_P(BadServerTest, WaitingCostsNoProcessorTime) {
  // An upload has its socket watched for writing first, and then only for reading.
  const auto costOfUpload = [&](Script script) {
    const client::File file = OpenToSend(server.Serve(std::move(script)), "PUT", Pattern(kMiB));
    const auto before = ThreadCpuTime();
    EXPECT_EQ(ReadAll(file), Complete("stored"));
    return ThreadCpuTime() - before;
  };
  const auto withoutWaiting = costOfUpload(Answer(200, "stored"));
  // The delayed answer may cost 150 ms more than the immediate one. A loop that polled through the
  // 1.5 seconds would use about ten times that.
  EXPECT_LT(costOfUpload(After(1500ms, Answer(200, "stored"))), withoutWaiting + 150ms);
}

TEST_P(BadServerTest, ATransferPausesWhileNobodyReads) {
  constexpr size_t kSpillAndSockets = 64 * kMiB;
  // Far more than could be sent during the test, so the transfer stops only if it is paused.
  const client::File file = Open(server.Serve(Generate(UINT64_MAX / 4)));
  ExpectPattern(file, 0, kMiB);

  // A second file waits, which keeps libcurl running for both.
  char byte[1];
  client::AsyncRead wait;
  const client::File other = Open(server.Serve(SendAndFallSilent("")));
  ASSERT_EQ(wait.Start(other, byte), kErrNone);
  // Proves first that data keeps arriving without a reader; otherwise a transfer that never got
  // going would pass as paused.
  host::RunUntil([&] { return server.BytesSent() >= 16 * kMiB; });
  // Ends once 300 ms go by without another byte sent, and fails if the total reaches the bound
  // before that.
  for (uint64_t sent = 0; sent != server.BytesSent(); RunFor(300ms)) {
    sent = server.BytesSent();
    ASSERT_LT(sent, kSpillAndSockets);
  }
  EXPECT_TRUE(MainLoopRests());

  // Reads twice as much as may have been held back, so the later part must have been sent after
  // the pause, with no gap in the pattern.
  ExpectPattern(file, kMiB, 2 * kSpillAndSockets);
}

TEST_P(BadServerTest, AnErrorPageIsHeldOnlyUpToTheBound) {
  // 15 MiB still fit within the bound and arrive whole with their status; the endless page on the
  // next line does not.
  EXPECT_EQ(Fetch(server.Serve(Generate(15 * kMiB, 500))), Complete(Pattern(15 * kMiB), 500));
  EXPECT_EQ(Fetch(server.Serve(Generate(UINT64_MAX / 4, 500))).error, kErrNoMemory);
}

TEST_P(BadServerTest, HeaderLinesAreBounded) {
  const std::string line = "Filler: " + std::string(kKiB, 'x') + "\r\n";
  EXPECT_EQ(Fetch(server.Serve(SendForEver("HTTP/1.1 200 OK\r\n", line))).error, kErrNoMemory);
  // One line that never ends has to be bounded just like an endless number of lines.
  EXPECT_EQ(Fetch(server.Serve(SendForEver("HTTP/1.1 200 OK\r\nA: ", "endless"))).error,
            kErrNoMemory);

  // libcurl's own, lower bound may end those, but it does not count the lines after a body.
  const std::string beforeTrailers = Head(200, {"Transfer-Encoding: chunked"}) + "0\r\n";
  // The zero-sized chunk ends the body, so the lines that follow are trailers.
  EXPECT_EQ(Fetch(server.Serve(SendForEver(beforeTrailers, line))).error, kErrNoMemory);
}

using HugeBodyTest = NetworkTest;

TEST_F(HugeBodyTest, ReadsOnPastFourGibibytes) {
  constexpr size_t kReadSize = 96 * kMiB;  // Larger than the spill, too.
  // 43 reads of 96 MiB make 4128 MiB, just past the 4096 at which a 32-bit offset wraps.
  constexpr uint64_t kSize = uint64_t{43} * kReadSize;
  static_assert(kSize > UINT32_MAX);
  const client::File file = Open(server.Serve(Generate(kSize + 3)));
  std::string chunk(kReadSize, 0);
  for (uint64_t offset = 0; offset < kSize; offset += kReadSize) {
    ASSERT_EQ(file.Read(chunk), ReadResult{kReadSize}) << "at " << offset;
    // A byte that was lost or doubled anywhere moves the end of the read.
    ASSERT_TRUE(MatchesPattern(chunk.substr(kReadSize - kKiB), offset + kReadSize - kKiB));
  }
  // The three extra bytes make the last read a short one, beyond the 32-bit limit.
  EXPECT_EQ(Read(file, chunk), ReadResult{3});
  EXPECT_TRUE(MatchesPattern(chunk.substr(0, 3), kSize));
}

}  // namespace
