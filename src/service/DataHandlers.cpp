#include "service/DataHandlers.h"

#include <algorithm>

#include "common/Guard.h"

DataStore::DataStore(void* buffer, int32_t size, int32_t writeOffset, int32_t readOffset)
    : size(size),
      buffer(static_cast<char*>(buffer)),
      write(this->buffer + writeOffset),
      read(this->buffer + readOffset) {}

DataStore::DataStore(std::unique_ptr<char[]> ownBuffer, int32_t size)
    : DataStore(ownBuffer.get(), size) {
  this->ownBuffer = std::move(ownBuffer);
}

int32_t DataStore::StoreData(const char* bytes, int32_t length) {
  const int32_t count = std::min(length, Room());
  write = std::copy_n(bytes, count, write);
  return count;
}

int32_t DataStore::ServData(void* destination, int32_t length) {
  const int32_t count = std::min(length, Unserved());
  std::copy_n(read, count, static_cast<char*>(destination));
  read += count;
  return count;
}

int32_t SpillageHandler::StoreSpill(const char* bytes, int32_t length) {
  int32_t stored = 0;
  while (stored < length) {
    if ((nodes.empty() || nodes.back().Room() == 0) && !AddNodeAtBack()) break;
    stored += nodes.back().StoreData(bytes + stored, length - stored);
  }
  total += stored;
  return stored;
}

int32_t SpillageHandler::ServSpill(void* destination, int32_t count) {
  int32_t served = 0;
  while (served < count && !nodes.empty()) {
    served += nodes.front().ServData(static_cast<char*>(destination) + served, count - served);
    if (served < count) RemoveNodeFromFront();
  }
  total -= served;
  return served;
}

void SpillageHandler::ClearSpill() {
  total = 0;
  nodes.clear();
}

bool SpillageHandler::AddNodeAtBack() {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[nodeSize]);
  return buffer && UnlessOutOfMemory(false, [&] {
           nodes.emplace_back(std::move(buffer), nodeSize);
           return true;
         });
}

bool UploadBuffer::Append(std::string_view more) {
  if (more.size() > capacity - uploadTotal) {
    if (more.size() > PTRDIFF_MAX - uploadTotal) return false;
    const size_t wanted = std::max(uploadTotal + more.size(), capacity + capacity / 2);
    char* const old = uploadJoined.release();
    auto* const grown = static_cast<char*>(std::realloc(old, wanted));
    uploadJoined.reset(grown != nullptr ? grown : old);
    if (grown == nullptr) return false;
    capacity = wanted;
  }
  uploadTotal += more.copy(uploadJoined.get() + uploadTotal, more.size());
  return true;
}
