// An asynchronous read of a client's file.
#pragma once

#include <functional>
#include <span>

#include "host/client/File.h"

namespace client {

// It and its buffer must live until it is done or its file is closed. Once done, it may be started
// again.
class AsyncRead {
 public:
  // `whenDone` runs inside the done procedure, possibly before `Start` returns.
  explicit AsyncRead(std::function<void()> whenDone = nullptr) : whenDone(std::move(whenDone)) {}
  AsyncRead(const AsyncRead&) = delete;
  AsyncRead& operator=(const AsyncRead&) = delete;

  // A read that is refused is never done.
  [[nodiscard]] ZSErrorCode Start(const File& file, std::span<char> buffer);

  bool IsDone() const { return isDone; }
  ReadResult Result() const { return {static_cast<size_t>(request.bytesDone), request.error}; }

 private:
  static void Complete(ZSIORequest* request);

  std::function<void()> whenDone;
  ZSIORequest request = {};
  bool isDone = false;
};

}  // namespace client
