/*
 * Puts one record behind each stream: a read or a write procedure, perhaps a destroy procedure,
 * and the `data` that they are given. A memory stream is the same record with `ReadMemory` as its
 * procedure and itself as its data, so `ReadStream` and `CloseStream` need no special case for it.
 */
#include "host/Streams.h"

#include "host/Heap.h"
#include "host/Tables.h"
#include "zolvane/support.h"

struct _t_ZSStmRec {
  static constexpr std::string_view kKind = "stream";

  ZSStmReadProc read = nullptr;
  ZSStmWriteProc write = nullptr;
  ZSStmDestroyProc destroy = nullptr;
  void* data = nullptr;

  // Only a memory stream has these.
  std::string_view unread = {};
  std::string ownBytes = {};
};

namespace host {
namespace {

int32_t ReadMemory(char* buffer, int32_t count, void* data) {
  std::string_view& unread = static_cast<ZSStm>(data)->unread;
  // Copies no more than is left, so at the end the answer is 0.
  const size_t copied = unread.copy(buffer, count);
  unread.remove_prefix(copied);
  return static_cast<int32_t>(copied);
}

ZSStm OpenMemoryReadStream(const char* bytes, uint32_t count) {
  ZSStm stream = New<_t_ZSStmRec>(ReadMemory);
  stream->data = stream;
  // The bytes are borrowed and must outlive the stream, unless it owns them as in `NewReadStream`.
  stream->unread = {bytes, count};
  return stream;
}

int32_t ReadStream(char* buffer, int32_t itemSize, int32_t itemCount, ZSStm stream) {
  if (Live(stream).read == nullptr || itemSize < 1) throw Raised{kErrBadArgument};
  // Answers whole items: when 3 items of 4 bytes are asked for and 10 bytes come, the answer is 2,
  // though the last 2 bytes are also in the buffer and used up.
  return stream->read(buffer, itemSize * itemCount, stream->data) / itemSize;
}

int32_t WriteStream(const char* bytes, int32_t itemSize, int32_t itemCount, ZSStm stream) {
  if (Live(stream).write == nullptr || itemSize < 1) throw Raised{kErrBadArgument};
  return stream->write(bytes, itemSize * itemCount, stream->data) / itemSize;
}

void CloseStream(ZSStm stream) {
  if (Live(stream).destroy != nullptr) stream->destroy(stream->data);
  Delete(stream);
}

}  // namespace

ZSStm NewReadStream(std::string bytes) {
  ZSStm stream = OpenMemoryReadStream(nullptr, 0);
  stream->ownBytes = std::move(bytes);
  // The view is taken after the move, since a short string's bytes lie inside the string object
  // and change address with it.
  stream->unread = stream->ownBytes;
  return stream;
}

void ProvideStreams() {
  Provide(ZolvSupport_OpenMemoryReadStream, OpenMemoryReadStream);
  Provide(ZolvSupport_OpenProcReadStream, [](const ZSProcStmHandler* handler, void* data) {
    return New<_t_ZSStmRec>(handler->read, nullptr, handler->destroy, data);
  });
  Provide(ZolvSupport_OpenProcWriteStream,
          [](ZSStmWriteProc write, ZSStmDestroyProc destroy, void* data) {
            return New<_t_ZSStmRec>(nullptr, write, destroy, data);
          });
  Provide(ZolvSupport_ReadStream, ReadStream);
  Provide(ZolvSupport_WriteStream, WriteStream);
  Provide(ZolvSupport_CloseStream, CloseStream);
}

}  // namespace host
