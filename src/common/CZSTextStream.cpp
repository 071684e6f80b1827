// Gathering the contents of a stream object.
#include <algorithm>

#include "common/CZSText.h"
#include "common/Guard.h"

namespace {

constexpr uint32_t kChunkSize = 1026;

// A block of the host heap that doubles as it fills.
class Contents {
 public:
  // False when memory is short.
  bool ReadAll(ZSStm stream) {
    while (MakeRoomForChunk()) {
      const int32_t count = ZolvSupport_ReadStream(block.get() + size, 1, kChunkSize, stream);
      if (count <= 0) return true;
      size += count;
    }
    return false;
  }

  char* Release(uint32_t& length) {
    length = size;
    return size != 0 ? block.release() : nullptr;
  }

 private:
  bool MakeRoomForChunk() {
    if (capacity - size >= kChunkSize) return true;
    if (capacity > INT32_MAX / 2) return false;
    capacity = std::max(2 * capacity, 2 * kChunkSize);
    char* grown = static_cast<char*>(ZolvSupport_ReallocateMemory(block.get(), capacity));
    if (grown == nullptr) return false;
    static_cast<void>(block.release());
    block.reset(grown);
    return true;
  }

  HostString block;
  uint32_t size = 0;
  uint32_t capacity = 0;
};

}  // namespace

char* getStreamBuff(QobObj object, uint32_t& length) {
  length = 0;
  return WithOwners<HostStream, Contents>([&](HostStream& stream, Contents& contents) {
    stream.reset(Qob_OpenStream(object, QobStreamMode::Decoded));
    return contents.ReadAll(stream.get()) ? contents.Release(length) : nullptr;
  });
}
