// The built module, driven through the stand-in host as another plug-in would drive it.
#pragma once

#include <map>

#include "bench/Client.h"
#include "host/client/File.h"

namespace bench {

// The stand-in with the service started in it. One in a process.
struct Viewer {
  Viewer();
  ~Viewer();
};

enum class Reading { Synchronous, Asynchronous };

// Reads and writes `kBufferSize` bytes at a time. It makes one path name for each URL.
class NetrovaClient : public Client {
 public:
  explicit NetrovaClient(Reading reading) : reading(reading) {}

  std::string Get(const std::string& url, Tally tally) override;
  // Always asynchronous.
  void GetAtOnce(std::span<const std::string> urls, Tally each) override;
  void Put(const std::string& url, std::string_view body) override;

  client::File Open(const std::string& url, ZSFileMode mode = kZSFileRead);
  // Reads to the end of the data, or until the tally has reached `limit`.
  void Read(const client::File& file, Tally& tally, uint64_t limit = UINT64_MAX) const;

 private:
  Reading reading;
  std::map<std::string, ZSPathName> pathNames;
};

}  // namespace bench
