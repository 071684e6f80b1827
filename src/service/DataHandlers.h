// Where a transfer's bytes wait: for the reader, or to be sent.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <list>
#include <memory>
#include <string_view>

// A bounded buffer that is written at one cursor and served from another.
class DataStore {
 public:
  // Over the caller's buffer, whose first `writeOffset` bytes are already stored.
  DataStore(void* buffer, int32_t size, int32_t writeOffset = 0, int32_t readOffset = 0);
  // Over a buffer that it keeps.
  DataStore(std::unique_ptr<char[]> ownBuffer, int32_t size);

  // Both answer how many bytes they could copy.
  int32_t StoreData(const char* bytes, int32_t length);
  int32_t ServData(void* destination, int32_t length);
  void Clear() { write = read = buffer; }

  int32_t Room() const { return size - static_cast<int32_t>(write - buffer); }
  int32_t Unserved() const { return static_cast<int32_t>(write - read); }

 private:
  std::unique_ptr<char[]> ownBuffer;
  int32_t size;
  char* buffer;
  char* write;
  char* read;
};

// The bytes that arrived before a read had room for them, in a chain of equal nodes.
class SpillageHandler {
 public:
  explicit SpillageHandler(int32_t nodeSize) : nodeSize(nodeSize) {}

  // Answers how many bytes it stored: fewer than `length` only when memory is short.
  int32_t StoreSpill(const char* bytes, int32_t length);
  // Serves up to `count` spilled bytes, oldest first, and gives up each node as it drains.
  int32_t ServSpill(void* destination, int32_t count);
  void ClearSpill();

  int32_t Total() const { return total; }

 private:
  bool AddNodeAtBack();
  void RemoveNodeFromFront();

  int32_t total = 0;
  int32_t nodeSize;
  std::list<DataStore> nodes;
  std::list<DataStore> spares;  // Drained, and kept because fresh memory costs page faults.
};

struct ProcessHeapDeleter {
  void operator()(void* block) const { std::free(block); }
};

// The body of a request, in one piece. It grows by having its pages remapped, so each byte is
// copied once however large the body gets.
class UploadBuffer {
 public:
  // False, with nothing appended, when memory is short.
  bool Append(std::string_view more);

  // Its data is never null.
  std::string_view Bytes() const { return {uploadJoined ? uploadJoined.get() : "", uploadTotal}; }

 private:
  struct Unmapper {
    size_t capacity;
    void operator()(char* pages) const;
  };

  size_t Capacity() const { return uploadJoined.get_deleter().capacity; }
  bool Grow(size_t capacity);

  std::unique_ptr<char, Unmapper> uploadJoined{nullptr, Unmapper{0}};
  size_t uploadTotal = 0;
};
