// Many files are opened, read in odd sizes and closed at random moments, also by done procedures.
#include <list>
#include <random>

#include "end_to_end/NetworkTest.h"

namespace {

using namespace peers;

// TakeAStep keeps to this number, but a done procedure may open one more without asking, so it is
// no strict limit.
constexpr size_t kFilesAtOnce = 16;
constexpr size_t kFilesInAll = 150;

struct Document {
  std::string url;
  std::string body;
};

// It outlives its file, so that a completion which comes too late is seen.
struct Reader {
  // The completion captures the address of this object, which therefore must never move; std::list
  // leaves its elements in place as it grows.
  Reader(const Document& document, client::File file, const std::function<void(Reader&)>& whenDone)
      : unread(document.body), file(std::move(file)), read([=, this] { whenDone(*this); }) {}

  bool IsOpen() const { return file.Handle() != nullptr; }

  // A view into the body of the document, so `documents` must not change once the first reader
  // exists. The fixture's constructor fills it completely.
  std::string_view unread;
  client::File file;
  std::vector<char> buffer;
  client::AsyncRead read;
  bool isWaiting = false;
};

class RandomRunTest : public EachWayTest {
 protected:
  RandomRunTest() {
    // Two documents are added for each size, so the pattern is cut at 0, 2, 4 and so on: for 4096,
    // the third size, four bytes are dropped from a pattern of 4100.
    for (const size_t size : {0, 1, 4096, 5000, 65536, 70001, 300000}) {
      // No two begin alike, so bytes that reach the wrong file show.
      const std::string body = Pattern(size + documents.size()).substr(documents.size());
      const std::string url = server.Serve(Answer(200, body));
      documents.push_back({url, body});
      documents.push_back({server.Serve(After(2ms, Redirect(url))), body});
    }
  }

  void TakeAStep() {
    if (open.size() < kFilesAtOnce) OpenAnother();
    Reader& reader = AnyOpen();
    if (OneIn(40)) return Close(reader);
    if (reader.isWaiting) return static_cast<void>(g_main_context_iteration(nullptr, false));

    // The buffer has at least one byte, so a result of zero bytes can only mean the end of the
    // document.
    reader.buffer = std::vector<char>(1 + Below(OneIn(3) ? 100 : 70000));
    if (OneIn(5)) return Take(reader, reader.file.Read(reader.buffer));
    // Set before the start, because Done demands the flag and clears it.
    reader.isWaiting = true;
    ASSERT_EQ(reader.read.Start(reader.file, reader.buffer), kErrNone);
  }

  bool NoneWaits() const { return std::ranges::none_of(open, &Reader::isWaiting); }

  std::list<Reader> readers;
  int readToTheEnd = 0;
  int closedWhileWaiting = 0;

 private:
  size_t Below(size_t limit) { return random() % limit; }
  bool OneIn(size_t chances) { return Below(chances) == 0; }
  // Needs at least one open reader, as Below(0) would divide by zero.
  Reader& AnyOpen() { return *open[Below(open.size())]; }

  void OpenAnother() {
    const Document& document = documents[Below(documents.size())];
    open.push_back(&readers.emplace_back(document, Open(document.url),
                                         [this](Reader& reader) { Done(reader); }));
  }

  void Close(Reader& reader) {
    // Counts one if a read was pending. Clearing the flag makes a completion that still arrives
    // fail in Done.
    closedWhileWaiting += std::exchange(reader.isWaiting, false);
    reader.file.Close();
    reader.buffer = std::vector<char>();
    std::erase(open, &reader);
  }

  void Take(Reader& reader, client::ReadResult result) {
    // A read has to fill its buffer unless the document ends first: with 5000 bytes left and room
    // for 70000, exactly 5000 are expected, and 0 the next time, which closes the file.
    const std::string_view expected = reader.unread.substr(0, reader.buffer.size());
    ASSERT_EQ(result, client::ReadResult{expected.size()});
    ASSERT_TRUE(expected == std::string_view(reader.buffer.data(), result.bytes));
    reader.unread.remove_prefix(result.bytes);
    if (result.bytes > 0) return;
    ++readToTheEnd;
    Close(reader);
  }

  void Done(Reader& reader) {
    ASSERT_TRUE(std::exchange(reader.isWaiting, false)) << "completed twice, or after its close";
    Take(reader, reader.read.Result());
    // Take may already have closed this reader at its end, hence the check.
    if (OneIn(20) && reader.IsOpen()) Close(reader);
    if (OneIn(20) && !open.empty()) Close(AnyOpen());
    if (OneIn(20)) OpenAnother();
    if (OneIn(20)) g_main_context_iteration(nullptr, false);
  }

  // The seed is fixed, so the sequence of draws repeats from run to run, though the moments at
  // which data arrives do not.
  std::mt19937 random{1};
  std::vector<Document> documents;
  std::vector<Reader*> open;
};
INSTANTIATE_TEST_SUITE_P(, RandomRunTest,
                         testing::Values(Reading::Async, Reading::AsyncOncePerPeriod,
                                         Reading::AsyncOnOwnCycles));

TEST_P(RandomRunTest, EveryByteIsRightAndEveryReadCompletesOnce) {
  while (readers.size() < kFilesInAll && !HasFailure()) {
    TakeAStep();
    // A read that is never completed must not be hidden by a later close.
    if (readers.size() % 25 != 0) continue;
    ASSERT_TRUE(host::RunUntil([&] { return NoneWaits(); }, 30s));
  }
  EXPECT_TRUE(host::RunUntil([&] { return NoneWaits(); }, 30s));
  // These two make sure that the random steps did reach an end of file and a close during a
  // pending read.
  EXPECT_GT(readToTheEnd, 0);
  EXPECT_GT(closedWhileWaiting, 0);
}

}  // namespace
