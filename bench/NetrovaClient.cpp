/*
 * Drives the module through the host's file interface, either with blocking reads or with reads
 * that run in the main loop. A Viewer must exist before a client is used. Single transfers go
 * through Open and Read, which fill a buffer and count it in a Tally until a read brings no bytes;
 * many at once become Download objects, which the main loop polls until each has verified its
 * body.
 */
#include "bench/NetrovaClient.h"

#include <list>

#include "host/Folders.h"
#include "host/Host.h"
#include "host/Idle.h"
#include "host/Plugins.h"
#include "host/Tables.h"
#include "host/client/AsyncRead.h"
#include "host/client/Tables.h"

namespace bench {
namespace {

class Buffer {
 public:
  std::span<char> Room() const { return {bytes.get(), kBufferSize}; }

  // Adds what a read left here. False at the end of the data.
  bool AddTo(Tally& tally, client::ReadResult result) const {
    Verify(result.error == kErrNone, "a read failed");
    tally.Add({bytes.get(), result.bytes});
    return result.bytes > 0;
  }

 private:
  std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(kBufferSize);
};

// One of many files that are read at once.
class Download {
 public:
  // The first read starts here, so the object has to stay where it is from then on.
  Download(client::File file, Tally tally) : file(std::move(file)), tally(tally) { StartRead(); }

  // Takes what has arrived and asks for more. True once the body is complete.
  bool Advance() {
    // Handles in one call as many reads as have finished: `continue` goes on to StartRead, and the
    // loop ends at the first read that is still pending. An empty read marks the end, and only
    // then are status, length and bytes verified.
    for (; read.IsDone(); StartRead()) {
      if (buffer.AddTo(tally, read.Result())) continue;
      tally.VerifyComplete(file.Status());
      return true;
    }
    return false;
  }

 private:
  void StartRead() { Verify(read.Start(file, buffer.Room()) == kErrNone, "a read was refused"); }

  // Declared before the read and so destroyed after it, as the read may still point into this
  // memory.
  Buffer buffer;
  client::AsyncRead read;
  client::File file;
  Tally tally;
};

}  // namespace

// The order matters: the plug-in is loaded into a started host, and its service can be initialized
// only after the tables through which it is found are imported.
Viewer::Viewer() {
  host::Start();
  if (const host::Failure failure = host::LoadPlugin(host::ProgramFolder() / "netrova.so")) {
    throw std::runtime_error(*failure);
  }
  client::ImportTables(host::FindTable("Core", 0));
  Verify(client::FindNetrova()->Initialize() == 0, "the service did not start");
}

Viewer::~Viewer() { host::Stop(); }

std::string NetrovaClient::Get(const std::string& url, Tally tally) {
  const client::File file = Open(url);
  Read(file, tally);
  tally.VerifyComplete(file.Status());
  return file.MediaType().value_or("");
}

void NetrovaClient::GetAtOnce(std::span<const std::string> urls, Tally each) {
  // A list, since its elements do not move when others are added or removed.
  std::list<Download> downloads;
  for (const std::string& url : urls) downloads.emplace_back(Open(url), each);
  host::RunUntil([&] {
    downloads.remove_if([](Download& download) { return download.Advance(); });
    return downloads.empty();
  });
}

void NetrovaClient::Put(const std::string& url, std::string_view body) {
  const client::File file = Open(url, kZSFileWrite);
  // A body of 150 KiB goes out as 64, 64 and 22 KiB; an empty one makes no write at all.
  for (size_t offset = 0; offset < body.size(); offset += kBufferSize) {
    Verify(file.Write(body.substr(offset, kBufferSize)) == kErrNone, "a write failed");
  }
  Tally answer(0, Check::Length);
  Read(file, answer);
  Verify(file.Status() == kStatusCreated, "a PUT was refused");
}

client::File NetrovaClient::Open(const std::string& url, ZSFileMode mode) {
  ZSPathName& path = pathNames[url];
  // The lookup inserts an empty entry for a new URL, which is filled once and reused by later
  // opens.
  if (path == nullptr) path = client::MakePathName(url.c_str());
  client::File file(path, mode);
  Verify(file.OpenError() == kErrNone, "an open failed");
  return file;
}

void NetrovaClient::Read(const client::File& file, Tally& tally, uint64_t limit) const {
  const auto read =
      reading == Reading::Synchronous ? &client::File::Read : &client::File::ReadInMainLoop;
  const Buffer buffer;
  // The limit is tested between reads, so it can be passed by part of a buffer: with full reads of
  // 65536 bytes, a limit of 100000 stops at 131072.
  for (bool hasMore = true; hasMore && tally.Received() < limit;) {
    hasMore = buffer.AddTo(tally, (file.*read)(buffer.Room()));
  }
}

}  // namespace bench
