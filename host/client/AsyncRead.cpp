#include "host/client/AsyncRead.h"

#include "zolvane/support.h"

namespace client {

ZSErrorCode AsyncRead::Start(const File& file, std::span<char> buffer) {
  isDone = false;
  request = {};
  request.buffer = buffer.data();
  request.count = CountOf(buffer);
  // A file system that left this word alone must not seem to have succeeded.
  request.error = kErrGeneral;
  request.doneProc = Complete;
  request.doneProcData = this;
  return ZolvSupport_ReadFileAsync(file.Handle(), &request);
}

void AsyncRead::Complete(ZSIORequest* request) {
  auto& read = *static_cast<AsyncRead*>(request->doneProcData);
  read.isDone = true;
  if (read.whenDone) read.whenDone();
}

}  // namespace client
