#include "service/DataHandlers.h"

#include <sys/mman.h>

#include <algorithm>
#include <tuple>

#include "common/Guard.h"

namespace {

constexpr int32_t kMaxSpareBytes = 1 << 20;

constexpr size_t kPageSize = 4 << 10;
constexpr size_t kHugePageSize = 2 << 20;

// The kernel aligns a mapping to huge pages when it is made of whole ones.
size_t InWholePages(size_t size) {
  const size_t page = size < kHugePageSize ? kPageSize : kHugePageSize;
  return (size + page - 1) / page * page;
}

}  // namespace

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

void SpillageHandler::RemoveNodeFromFront() {
  if (std::ssize(spares) >= kMaxSpareBytes / nodeSize) return nodes.pop_front();
  nodes.front().Clear();
  spares.splice(spares.begin(), nodes, nodes.begin());
}

bool SpillageHandler::AddNodeAtBack() {
  if (!spares.empty()) {
    nodes.splice(nodes.end(), spares, spares.begin());
    return true;
  }
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[nodeSize]);
  return buffer && UnlessOutOfMemory(false, [&] {
           nodes.emplace_back(std::move(buffer), nodeSize);
           return true;
         });
}

bool UploadBuffer::Append(std::string_view more) {
  if (more.size() > Capacity() - uploadTotal) {
    if (more.size() > PTRDIFF_MAX - uploadTotal) return false;
    const size_t wanted = std::max(uploadTotal + more.size(), Capacity() + Capacity() / 2);
    if (!Grow(InWholePages(wanted))) return false;
  }
  uploadTotal += more.copy(uploadJoined.get() + uploadTotal, more.size());
  return true;
}

bool UploadBuffer::Grow(size_t capacity) {
  void* const pages =
      uploadJoined
          ? mremap(uploadJoined.get(), Capacity(), capacity, MREMAP_MAYMOVE)
          : mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) return false;
  // A fault for every small page of a large body can take longer than sending it.
  madvise(pages, capacity, MADV_HUGEPAGE);
  std::ignore = uploadJoined.release();
  uploadJoined = {static_cast<char*>(pages), Unmapper{capacity}};
  return true;
}

void UploadBuffer::Unmapper::operator()(char* pages) const { munmap(pages, capacity); }
