// Which opens and reads are refused, and what a client may do while a read is under way.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstdio>
#include <system_error>
#include <type_traits>

#include "end_to_end/NetworkTest.h"
#include "support/FifoWriter.h"

namespace {

using namespace peers;
using client::AsyncRead;
using client::ReadResult;

class ReadRulesTest : public NetworkTest {
 protected:
  // No flag has stayed set.
  void ExpectServiceWorks() {
    const std::string url = server.Serve(Answer(200, "works"));
    EXPECT_EQ(Fetch(url), Complete("works"));
    // Four of the five bytes are read and the file is then dropped, so an abandoned transfer is
    // tried along with a complete one.
    EXPECT_EQ(Open(url).Read(buffer), ReadResult{sizeof buffer});
  }

  // Four bytes are less than most bodies here, so one read leaves a rest: of "0123456789" it
  // leaves "456789".
  char buffer[4] = {};
};

TEST_F(ReadRulesTest, WhatAUrlDoesNotSupportLeavesItsTransferAlone) {
  const std::string url = server.Serve(Answer(200, "abcdefgh"));
  ZSPathName path = PathOf(url);
  const client::File file(path);
  ZSFileSys fileSys = nullptr;
  ZSFileSysHandle handle = nullptr;
  ASSERT_TRUE(ZolvSupport_GetFileSysHandle(file.Handle(), &fileSys, &handle));
  // Reading half of the body first puts the file in mid-transfer, where a call that moved or
  // restarted it would show.
  ASSERT_EQ(file.Read(buffer), ReadResult{4});

  ZSTimeRec date = {};
  // Starts at 1, so that the zero expected below must have been written by the calls.
  uint32_t size = 1;
  for (const int32_t answer :
       {int32_t{netrova->GetExpirationDate(file.Handle(), &date)},
        int32_t{netrova->GetModificationDate(file.Handle(), &date)},
        int32_t{netrova->GetDate(file.Handle(), &date)},
        int32_t{netrova->SetFileTimeouts(file.Handle(), nullptr)}, fileSys->setPos(handle, 0),
        fileSys->getPos(handle, &size), fileSys->setEOF(handle, 0), fileSys->getEOF(handle, &size),
        fileSys->flush(handle), fileSys->flushVolume(path), fileSys->remove(path),
        fileSys->rename(handle, path, path), fileSys->getName(path, nullptr, 0),
        fileSys->mReadRequest(handle, nullptr, 0)}) {
    EXPECT_EQ(answer, 0);
  }
  EXPECT_EQ(size, 0U);
  netrova->SetRetrieveOnlyIfNewer(file.Handle(), &date);
  netrova->StopIO(file.Handle());
  netrova->Shutdown();

  // Neither setPos to 0 nor StopIO nor Shutdown may have had an effect: a rewound file would give
  // "abcdefgh", and a stopped one less than "efgh".
  EXPECT_EQ(ReadAll(file), Complete("efgh"));
  EXPECT_EQ(server.Requests().size(), 1U);
}

TEST_F(ReadRulesTest, RefusesWhatItCannotOpen) {
  const std::string local = "file://" + WriteFile("a.pdf", "").string();
  EXPECT_EQ(client::File(nullptr).OpenError(), kErrFileNoPath);
  EXPECT_EQ(client::File(PathOf("ftp://localhost/")).OpenError(), kErrFileNotServed);
  EXPECT_EQ(client::File(PathOf("relative/a.pdf")).OpenError(), kErrFileNotServed);
  EXPECT_EQ(client::File(PathOf(local), kReadWrite).OpenError(), kErrBadArgument);
  EXPECT_EQ(client::File(PathOf(local + ".missing")).OpenError(), kErrFileNoPath);
  // Decoded, %00 would end the C string right after "a.pdf", a file that exists. The name has to
  // be refused rather than cut short.
  EXPECT_EQ(client::File(PathOf(local + "%00.txt")).OpenError(), kErrFileCannotOpen);
  EXPECT_NE(client::File(PathOf("file:?no-path")).OpenError(), kErrNone);
  EXPECT_EQ(netrova->GetFileSys()->close(nullptr), kErrNone);
}

// A client keeps a document's links inside its folder by comparing URLs. What it compares is what
// opens: decoding makes no separator and no dot segment.
TEST_F(ReadRulesTest, KeepsALocalFileInsideTheFolderOfItsUrl) {
  // These three files lie just where a wrong decoding would lead: two folders up, one folder up,
  // and in the folder itself. Without them a URL that escaped would also report a missing file,
  // and the test would prove nothing.
  WriteFile("secret.txt", "secret");
  WriteFile("d/doc.txt", "doc");
  WriteFile("d/sub/doc.txt", "doc");
  const std::string sub = "file://" + (folder / "d/sub/").string();
  YXFError error = kYXFFailed;
  for (const char* name :
       {"%252e%252e/%252e%252e/secret.txt", "..%252F..%252Fsecret.txt", "..%2F..%2Fsecret.txt",
        "%2e%2e/%2e%2e/secret.txt", "%2E./%2E./secret.txt", "%2e%2e/doc.txt", "%2e/doc.txt",
        "%252e/doc.txt"}) {
    const std::string url = sub + name;
    // The comparison accepts each URL as lying in the folder or below it, so a client that relies
    // on it would let the link through. Opening must then not reach a file elsewhere.
    EXPECT_THAT(netrova->CompareUrl(sub.c_str(), url.c_str(), kCompareHost | kComparePath, &error),
                testing::AnyOf(kUrlSecondBelowFirst, kUrlsInSameDirectory))
        << name;
    EXPECT_EQ(client::File(PathOf(url)).OpenError(), kErrFileNoPath) << name;
  }

  // Names that are made of escapes, or of dots and more, are names like any other.
  const std::pair<const char*, const char*> names[] = {
      {"..%2F..%2Fsecret.txt", "..%252F..%252Fsecret.txt"},
      {"%2e%2e", "%252e%252e"},
      {"..txt", "%2e%2etxt"},
      {"...", "%2e%2e%2e"},
      {"a b", "a%2520b"}};
  // The last pair takes two decodings: %2520 becomes %20 and then a space. In the first two pairs
  // the second decoding would make a slash or a dot segment, so those escapes stay in the name.
  // Each file contains its own name, which shows that the right one was opened.
  for (const auto& [name, escaped] : names) {
    WriteFile(folder / "d/sub" / name, name);
    EXPECT_EQ(Fetch(sub + escaped), Complete(name, 0)) << escaped;
  }
}

TEST_F(ReadRulesTest, RefusesALocalNameThatIsNoRegularFile) {
  const std::filesystem::path fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), S_IRUSR | S_IWUSR), 0);
  // Opening a FIFO for reading blocks until somebody opens it for writing, so without a writer a
  // wrong open could hang the test.
  const FifoWriter writer(fifo);
  std::filesystem::create_symlink(fifo, folder / "fifolink");
  std::filesystem::create_directory(folder / "folder");
  const std::filesystem::path socketPath = folder / "socket";
  sockaddr_un address = {.sun_family = AF_UNIX, .sun_path = {}};
  // Strictly less, which leaves room for the final null: the copy below adds none and relies on
  // the zeroed address.
  ASSERT_LT(socketPath.native().size(), sizeof address.sun_path);
  socketPath.native().copy(address.sun_path, sizeof address.sun_path);
  const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  // Binding is what creates the socket's name in the file system.
  ASSERT_EQ(bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

  for (const std::filesystem::path& path :
       {fifo, folder / "fifolink", folder / "folder", socketPath,
        std::filesystem::path("/dev/null"), std::filesystem::path("/dev/zero")}) {
    EXPECT_EQ(client::File(PathOf("file://" + path.string())).OpenError(), kErrFileCannotOpen)
        << path;
  }
  EXPECT_EQ(writer.Rescues(), 0);

  // A link to a regular file is served, so what counts is the file that the name leads to and not
  // the link.
  std::filesystem::create_symlink(WriteFile("a.txt", "text"), folder / "link");
  EXPECT_EQ(Fetch("file://" + (folder / "link").string()), Complete("text", 0));
}

// While it lives, a link to a FIFO is moved over a name once, just before the host opens a file of
// its default file system: whatever the service found when it checked, the name now stands for
// the FIFO.
class FifoMovedInBeforeTheHostOpens {
 public:
  FifoMovedInBeforeTheHostOpens(const std::filesystem::path& fifo, std::filesystem::path name) {
    link = fifo;
    link += ".link";
    // The rename uses up the name that it moves. A second hard link is spent instead of the FIFO's
    // own name, which the test's writer and later moves still need.
    std::filesystem::create_hard_link(fifo, link);
    replaced = std::move(name);
    // The replacement comes last, since Open uses the two paths as soon as it can be called.
    original = host::Replace(ZolvSupport_OpenFile, Open);
  }
  ~FifoMovedInBeforeTheHostOpens() {
    // The original is put back before the link is removed. If the link was moved, there is nothing
    // to remove, and the error code keeps that from throwing.
    host::Replace(ZolvSupport_OpenFile, original);
    std::error_code unmoved;
    std::filesystem::remove(link, unmoved);
  }
  FifoMovedInBeforeTheHostOpens(const FifoMovedInBeforeTheHostOpens&) = delete;
  FifoMovedInBeforeTheHostOpens& operator=(const FifoMovedInBeforeTheHostOpens&) = delete;

 private:
  // Only the service opens a file of the default file system here.
  static ZSErrorCode Open(ZSFileSys fileSys, ZSPathName path, ZSFileMode mode, ZSFile* file) {
    // A null file system stands for the default one. The rename replaces the name in a single
    // step; on a second call the link is gone, so the rename fails and changes nothing.
    if (fileSys == nullptr) std::rename(link.c_str(), replaced.c_str());
    return original(fileSys, path, mode, file);
  }

  static inline std::filesystem::path link;
  static inline std::filesystem::path replaced;
  // A plain procedure cannot carry an object, so this state is static, and only one such object
  // may live at a time.
  static inline std::remove_cvref_t<decltype(ZolvSupport_OpenFile)>::Procedure original;
};

TEST_F(ReadRulesTest, OpensTheLocalFileThatItChecked) {
  const std::filesystem::path fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), S_IRUSR | S_IWUSR), 0);
  const FifoWriter writer(fifo);
  const std::filesystem::path document = WriteFile("doc.pdf", "document");
  const std::filesystem::path missing = folder / "missing.pdf";
  {
    const FifoMovedInBeforeTheHostOpens move(fifo, document);
    // The text of the document must still come, although its name stands for the FIFO by the time
    // the host opens a file.
    EXPECT_EQ(Fetch("file://" + document.string()), Complete("document", 0));
  }
  {
    // Here the name did not exist when it was checked, and the FIFO that may take its place must
    // not be opened instead.
    const FifoMovedInBeforeTheHostOpens move(fifo, missing);
    EXPECT_EQ(client::File(PathOf("file://" + missing.string())).OpenError(), kErrFileNoPath);
  }
  EXPECT_EQ(writer.Rescues(), 0);
  // Shows that the swap in the first block really took place: the document's name now leads to the
  // FIFO. Without this, a hook that was never called would go unnoticed.
  EXPECT_EQ(client::File(PathOf("file://" + document.string())).OpenError(), kErrFileCannotOpen);
}

TEST_F(ReadRulesTest, RefusesWhatTheModeOrAPendingReadForbids) {
  // The server never answers, so the read started below stays pending for the rest of the test.
  const std::string url = server.Serve(SendAndFallSilent(""));
  EXPECT_EQ(Read(client::File(PathOf(url), kZSFileWrite), buffer).error, kErrFileNotOpenForReading);

  // Declared before the file and thus destroyed after it: the file closes while the pending read's
  // record still exists.
  AsyncRead pending;
  const client::File file = Open(url);
  EXPECT_EQ(file.Write("body"), kErrFileNotOpenForWriting);
  ASSERT_EQ(pending.Start(file, buffer), kErrNone);
  EXPECT_EQ(Read(file, buffer).error, kErrFileBusy);
  EXPECT_EQ(file.Read(buffer), ReadResult());
}

TEST_F(ReadRulesTest, RefusesASizeThatWouldWrap) {
  // Two times 0x80000001 is 0x100000002, of which 32 bits keep 2. A check of the wrapped product
  // would take the request for one of two bytes that fit.
  constexpr uint32_t kWrapsToTwo = 0x80000001;
  const client::File file = OpenToSend(server.Serve(Echo()), "POST", "body");
  ZSFileSys fileSys = nullptr;
  ZSFileSysHandle handle = nullptr;
  ASSERT_TRUE(ZolvSupport_GetFileSysHandle(file.Handle(), &fileSys, &handle));

  ZSErrorCode error = kErrNone;
  EXPECT_LE(fileSys->write("xx", 2, kWrapsToTwo, handle, &error), 0);
  EXPECT_NE(error, kErrNone);
  EXPECT_NE(host::Try([&] { fileSys->read(buffer, 2, kWrapsToTwo, handle); }), kErrNone);
  // The echo shows that the refused write added no "xx" to the request and that the refused read
  // took nothing from the answer.
  EXPECT_EQ(ReadAll(file), Complete("body"));
}

// Such a read would write through a null pointer: at once, from the spill, or inside the main loop.
TEST_F(ReadRulesTest, RefusesToReadBytesIntoNoBuffer) {
  const std::string urls[] = {server.Serve(Answer(200, "0123456789")),
                              "file://" + WriteFile("a", "0123456789").string()};
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    const client::File file = Open(url);
    // The first round meets an untouched file, the second one that has already delivered four
    // bytes.
    for (const int earlierReads : {0, 1}) {
      if (earlierReads > 0) {
        ASSERT_EQ(Read(file, buffer), ReadResult{sizeof buffer});
      }
      EXPECT_EQ(host::Try([&] { ZolvSupport_ReadFile(file.Handle(), nullptr, 1); }),
                kErrBadArgument);
      ZSIORequest request = {};
      request.count = 1;
      request.doneProc = [](ZSIORequest*) { ADD_FAILURE(); };
      EXPECT_EQ(ZolvSupport_ReadFileAsync(file.Handle(), &request), kErrBadArgument);
      // Gives a completion that was wrongly queued the time to arrive and fail the test.
      RunFor(20ms);
    }
    // Both rounds together consumed just the four bytes of the one valid read.
    EXPECT_EQ(ReadAll(file), (Outcome{file.Status(), "456789"}));
  }
}

TEST_F(ReadRulesTest, ClosingEndsTheTransferWithoutCompletingItsRead) {
  AsyncRead read;
  client::File file = Open(server.Serve(SendAndFallSilent(Head(200))));
  ASSERT_EQ(read.Start(file, buffer), kErrNone);
  // Waits for the status, so that the close hits a transfer that is under way and not one that is
  // still connecting.
  host::RunUntil([&] { return file.Status() == 200; });
  file.Close();
  EXPECT_TRUE(Eventually([&] { return server.OpenConnectionCount() == 0; }));
  EXPECT_TRUE(MainLoopRests());
  EXPECT_FALSE(read.IsDone());
}

TEST_F(ReadRulesTest, ReadsInsideADoneProcedureAreRefusedAndLoseNothing) {
  // A 404 is held to its end, so the transfer is over and the rest is spilled.
  const client::File file = Open(server.Serve(Answer(404, "0123456789")));
  AsyncRead read([&] {
    char more[kKiB];
    EXPECT_EQ(file.Read(more), ReadResult());
    EXPECT_EQ(Read(file, more).error, kErrFileGeneral);
  });
  ASSERT_EQ(read.Start(file, buffer), kErrNone);
  host::RunUntil([&] { return read.IsDone(); });
  // The first read took "0123", and the two refused ones inside its completion took nothing.
  EXPECT_EQ(ReadAll(file), Complete("456789", 404));
}

TEST_F(ReadRulesTest, ADoneProcedureMayUpsetEverything) {
  // Optional, so that a deed can destroy the file in the middle of its own completion.
  std::optional<client::File> file;
  const std::pair<const char*, std::function<void()>> deeds[] = {
      {"closes its file", [&] { file.reset(); }},
      {"runs the main loop", [&] { RunFor(20ms); }},
      {"closes and runs the main loop", [&] { file.reset(), RunFor(20ms); }},
      {"raises", [] { Core_RaiseError(kErrGeneral); }},
      {"closes and raises", [&] { file.reset(), Core_RaiseError(kErrGeneral); }},
  };
  const std::string unfinished = server.Serve(SendAndFallSilent(Head(200) + "0123456789"));
  const std::string tiny = server.Serve(Answer(200, "01"));
  const struct {
    const char* when;
    std::string url;
    // Each earlier read takes up to four bytes. Of the ten unfinished bytes, one read leaves six
    // that have already come; of "01", the first read takes both and the second finds the end, so
    // the third starts after it.
    int earlierReads;
  } moments[] = {{"during the transfer", unfinished, 0},
                 {"served from the spill", unfinished, 1},
                 {"at the end of the transfer", tiny, 0},
                 {"after the end", tiny, 2},
                 {"after a failure", server.Serve(SendAndHangUp("")), 0},
                 {"of a local file", "file://" + WriteFile("a", "0123456789").string(), 0}};

  for (const auto& deed : deeds) {
    for (const auto& moment : moments) {
      SCOPED_TRACE(std::string(deed.first) + ", " + moment.when);
      file = Open(moment.url);
      for (int n = 0; n < moment.earlierReads; ++n) Read(*file, buffer);

      int completions = 0;
      AsyncRead read([&] {
        // Only the first completion does the deed. A second one is counted but does not act on a
        // file that may be gone.
        if (++completions == 1) deed.second();
      });
      ASSERT_EQ(read.Start(*file, buffer), kErrNone);
      host::RunUntil([&] { return read.IsDone(); });
      // Runs before the count is checked, because its own reads give a late second completion the
      // chance to show.
      ExpectServiceWorks();
      EXPECT_EQ(completions, 1);
    }
  }
}

TEST_F(ReadRulesTest, ASimpleReadHandsItsArgumentsBack) {
  using Done = testing::MockFunction<void(ZSFile, void*, int32_t, int32_t, int32_t, ZSErrorCode)>;
  const YXFReadDoneProc forward = [](ZSFile file, void* bytes, int32_t offset, int32_t count,
                                     int32_t bytesDone, ZSErrorCode error, void* done) {
    static_cast<Done*>(done)->Call(file, bytes, offset, count, bytesDone, error);
  };
  const client::File file =
      Open(server.Serve(SendAndHangUp(Head(200, {"Content-Length: 9"}) + "01")));
  Done done;
  bool isDone = false;
  // The offset 77 is merely handed back: the bytes still land at the start of the buffer. Two of
  // the nine promised bytes arrive before the server hangs up, hence the count of 2 together with
  // an error.
  EXPECT_CALL(done, Call(file.Handle(), buffer, 77, 4, 2, kErrFileGeneral))
      .WillOnce(testing::Assign(&isDone, true));

  const host::ProcessLifetime pooledRecords;
  const auto start = [&] { netrova->ReadAsync(file.Handle(), buffer, 77, 4, forward, &done); };
  EXPECT_EQ(host::Try(start), kErrNone);
  // The refused second start must not call the procedure either, as the mock accepts a single
  // call.
  EXPECT_EQ(host::Try(start), kErrFileBusy);
  netrova->StopIO(file.Handle());
  host::RunUntil([&] { return isDone; });
  // The buffer began as zeros, so the two bytes that were not filled end the string.
  EXPECT_STREQ(buffer, "01");
}

class OwnCyclesTest : public NetworkTest {
 protected:
  OwnCyclesTest() : NetworkTest(Reading::AsyncOnOwnCycles) {}
};

TEST_F(OwnCyclesTest, TakeThePlaceOfIdleTime) {
  const client::File file = Open(server.Serve(After(20ms, Answer(200, "body"))));
  EXPECT_EQ(ownCycles.references, 1);
  char buffer[kKiB];
  AsyncRead read;
  ASSERT_EQ(read.Start(file, buffer), kErrNone);
  EXPECT_EQ(ownCycles.registrations, 1);
  // While the client's own cycles drive the transfer, the service must not ask for idle time as
  // well.
  EXPECT_FALSE(UsesIdleTime());
  host::RunUntil([&] { return read.IsDone(); });
  EXPECT_GT(ownCycles.calls, 0);
}

TEST_F(OwnCyclesTest, OneThatRaisesRefusesTheReadAndLosesNothing) {
  const client::File file = OpenToSend(server.Serve(Echo()), "POST", "body");
  const auto working =
      std::exchange(ownCycles.Table()->registerForCycles, [](auto...) -> HFTCycleCookie {
        // Raising leaves the procedure at once; the return below merely satisfies its type.
        Core_RaiseError(kErrNoMemory);
        return nullptr;
      });
  char buffer[kKiB];
  EXPECT_EQ(Read(file, buffer).error, kErrNoMemory);
  EXPECT_EQ(file.Read(buffer).error, kErrNoMemory);
  ownCycles.Table()->registerForCycles = working;
  // With the working entry back in the table, the same file delivers everything, so the two
  // refused reads have used up nothing.
  EXPECT_EQ(ReadAll(file), Complete("body"));
}

TEST_F(OwnCyclesTest, AreTakenOnlyFromOpenDataOfTheFullSize) {
  // The stated size ends just before the provider's field. The record is accepted, but the
  // provider must be ignored although the pointer is filled in.
  YXFOpenData data = {offsetof(YXFOpenData, cycleProvider), "http://h/", nullptr,
                      ownCycles.Table()};
  EXPECT_NE(client::MakePathName(data), nullptr);
  // One byte more than the known record is refused altogether. The final check covers both sizes:
  // neither may have taken a reference.
  data.size = sizeof(data) + 1;
  EXPECT_EQ(client::MakePathName(data), nullptr);
  EXPECT_EQ(ownCycles.references, 0);
}

using EarlyPathNameTest = ModuleTest;

TEST_F(EarlyPathNameTest, WorksOnceTheServiceHasStarted) {
  ScriptedServer server;
  const host::ProcessLifetime pathNameAndService;
  ZSPathName path = client::MakePathName(server.Serve(Answer(200, "body")).c_str());
  // Before the service is initialized the open fails, yet the path name stays usable: the same one
  // opens below.
  EXPECT_EQ(client::File(path).OpenError(), kErrFileGeneral);

  ASSERT_EQ(netrova->Initialize(), 0);
  char buffer[kKiB];
  EXPECT_EQ(client::File(path).ReadInMainLoop(buffer), ReadResult{4});
}

}  // namespace
