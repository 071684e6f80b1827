// A file on Netrova's file system, as a client sees it. Nothing here raises: an error that the host
// raises comes back as a result.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "netrova/netrova.h"

namespace client {

// Null for a malformed URL. A path name lives until the process ends.
ZSPathName MakePathName(const char* url);
ZSPathName MakePathName(const YXFOpenData& data);

// No bytes and no error mean that the data has ended.
struct ReadResult {
  size_t bytes = 0;
  ZSErrorCode error = kErrNone;

  bool operator==(const ReadResult&) const = default;
};

// How much of a buffer one read can fill.
inline int32_t CountOf(std::span<char> buffer) {
  return static_cast<int32_t>(std::min<size_t>(buffer.size(), INT32_MAX));
}

class File {
 public:
  explicit File(ZSPathName path, ZSFileMode mode = kZSFileRead);

  ZSErrorCode OpenError() const { return openError; }
  // Null when the file is not open.
  ZSFile Handle() const { return handle.get(); }
  void Close() { handle.reset(); }

  // Adds to the body that the first read sends.
  ZSErrorCode Write(std::string_view bytes) const;
  // Before the first read. False when the service refuses the text.
  bool AddHeader(const char* name, const char* value) const;
  bool SetCookie(const char* cookie) const;

  // A read that fails cannot tell how many bytes it had.
  ReadResult Read(std::span<char> buffer) const;
  // Starts an asynchronous read, and runs the main loop until it is done.
  ReadResult ReadInMainLoop(std::span<char> buffer) const;

  int32_t Status() const;
  std::optional<std::string> MediaType() const;
  // The file's own URL, then those of its redirects. Empty for a file: URL.
  std::vector<std::string> Urls() const;

 private:
  struct Closer {
    void operator()(ZSFile file) const;
  };

  std::unique_ptr<_t_ZSFileRec, Closer> handle;
  ZSErrorCode openError;
};

}  // namespace client
