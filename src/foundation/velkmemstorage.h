// A copy-on-write store of bytes, one word in size.
//
// It starts with nothing but its answerer, becomes a single block when it is first written, and
// becomes a list of nodes when it outgrows the largest block that the answerer allows. Copies share
// the bytes until one of them writes.
//
// An operation that runs out of memory throws `VELKMemoryException` and leaves the bytes as they
// were. Positions and counts are not checked. A range [from, to) may belong to any storage, this
// one included, but `data` may point into this storage only when it is appended.
#pragma once

#include <cstddef>
#include <span>

#include "common/Lookup2.h"
#include "foundation/velkmemstoragedefqa.h"

class VELKMemStorage {
 public:
  using Answerer = VELKMemStorageQuestionAnswerer;

  class const_iterator;
  class iterator;

  // The two forms that hold bytes; see velkmemstorageforms.h.
  template <typename Form>
  class FormBase;
  class SingleBlockStorage;
  class FirstNodeHeader;
  struct NormalNodeHeader;

  // The address of a form or of an answerer, with its kind in the two low bits. It owns nothing.
  class StorageType {
   public:
    StorageType() = default;
    explicit StorageType(const SingleBlockStorage* block) : StorageType(block, kBlockTag) {}
    explicit StorageType(const FirstNodeHeader* list) : StorageType(list, kListTag) {}
    explicit StorageType(const Answerer* answerer) : StorageType(answerer, kAnswererTag) {}

    // Each is null unless the word is of that kind.
    SingleBlockStorage* AsBlock() const { return As<SingleBlockStorage>(kBlockTag); }
    FirstNodeHeader* AsList() const { return As<FirstNodeHeader>(kListTag); }
    Answerer* AsAnswerer() const { return As<Answerer>(kAnswererTag); }

    bool operator==(const StorageType&) const = default;
    uintptr_t GetBits() const { return bits; }

   private:
    enum Tag : uintptr_t { kBlockTag = 1, kListTag = 2, kAnswererTag = 3, kTagMask = 3 };

    StorageType(const void* object, Tag tag) : bits(reinterpret_cast<uintptr_t>(object) | tag) {}

    template <typename T>
    T* As(Tag tag) const {
      // NOLINTNEXTLINE(performance-no-int-to-ptr): this is the word's whole point.
      return (bits & kTagMask) == tag ? reinterpret_cast<T*>(bits - tag) : nullptr;
    }

    uintptr_t bits = 0;
  };
  using ConstStorageType = StorageType;

  explicit VELKMemStorage(const VELKRefcountPointer<Answerer>& answerer);
  VELKMemStorage(const VELKMemStorage& other);
  VELKMemStorage& operator=(VELKMemStorage other);
  ~VELKMemStorage();

  uint32_t GetSize() const;
  Answerer* GetAnswerer() const;
  // Equal for storages that share their bytes.
  ConstStorageType GetWord() const { return word; }

  // The forms that answer an `iterator` first make the storage private.
  const_iterator begin() const;
  const_iterator end() const;
  iterator begin();
  iterator end();

  // Gives a storage that has only its answerer a block.
  void CreateStorage(uint32_t sizeHint);
  // Makes the bytes private, and moves the given iterators along with them.
  void PrepareForWrite(uint32_t sizeHint);
  void PrepareForWrite(iterator& position, uint32_t sizeHint);
  void PrepareForWrite(iterator& first, iterator& second, uint32_t sizeHint);
  // Room for `size` bytes in all, as far as a single block can give it.
  void ReserveSpace(uint32_t size);
  // New bytes are not initialised.
  void SetLength(uint32_t size);
  // Neither it nor `RemoveData` can fail on a private storage.
  void Truncate(uint32_t size);

  void AppendData(const void* data, uint32_t count);
  void AppendData(const const_iterator& from, const const_iterator& to);
  // Both answer the position of the first inserted byte.
  iterator InsertData(iterator position, const void* data, uint32_t count);
  iterator InsertData(iterator position, const const_iterator& from, const const_iterator& to);
  void RemoveData(iterator from, iterator to);
  // All answer the position after the last written byte.
  iterator OverWriteData(iterator position, const const_iterator& from, const const_iterator& to);
  iterator OverWriteDataWithAppend(iterator position, const void* data, uint32_t count);
  iterator OverWriteDataWithAppend(iterator position, const_iterator from,
                                   const const_iterator& to);

  void GetData(uint32_t position, void* buffer, uint32_t count) const;
  // Orders the bytes from `position` to the end against the given ones, as unsigned byte strings.
  int32_t CompareData(const const_iterator& position, const void* data, uint32_t count) const;
  int32_t CompareData(const_iterator position, const const_iterator& from,
                      const const_iterator& to) const;
  // The same, but stored bytes beyond the first `count` do not matter.
  int32_t ComparePartOfData(const const_iterator& position, const void* data, uint32_t count) const;
  // Feeds `hash` the bytes piece by piece. 0, without a call, when there are none.
  uint32_t HashData(HashCallback hash, void* context) const;

 private:
  // Takes over one share.
  explicit VELKMemStorage(StorageType adopted) : word(adopted) {}
  // Keeps the bytes behind `word` as they are, because whoever writes to them now copies first.
  static VELKMemStorage Share(StorageType word);

  // Neither makes the storage private.
  iterator At(uint32_t offset) const;
  void Follow(iterator& position) const;
  void MakeWritable(uint32_t sizeHint);
  // Makes the storage private, with at least `count` bytes from the position that it answers.
  iterator MakeRoomAt(iterator position, uint32_t count);

  StorageType word;
};

// A position in a storage. It holds no reference, and is valid until the storage's word changes or
// a byte before it is inserted or removed.
class VELKMemStorage::const_iterator {
 public:
  struct IterDataType {
    NormalNodeHeader* node = nullptr;  // Only in a node list, like `offsetInNode`.
    uint32_t offset = 0;
    uint32_t offsetInNode = 0;
  };

  void Set(StorageType storage, const IterDataType& position) {
    word = storage;
    data = position;
  }

  // The number of stored bytes before the position, in either form.
  uint32_t GetArrayOffset() const { return data.offset; }

  void Increment(uint32_t count);
  void Decrement(uint32_t count);
  const_iterator& operator+=(int32_t distance);

  // 0 for the same place in the same node. The sign orders positions only within a block or node.
  int32_t Compare(const const_iterator& other) const;
  // Unlike `Compare`, takes the end of a node and the start of the next as the same.
  bool operator==(const const_iterator& other) const {
    return word == other.word && data.offset == other.data.offset;
  }

  // The bytes from here on that lie together, `limit` at most. Empty only at the end, or for 0.
  std::span<const unsigned char> Piece(uint32_t limit) const { return WritablePiece(limit); }
  std::span<const unsigned char> PieceUpTo(const const_iterator& to) const {
    return Piece(to.data.offset - data.offset);
  }

  unsigned char operator*() const { return Piece(1).front(); }
  // Copies out the next `count` bytes.
  void Read(void* buffer, uint32_t count) const;

  // Calls `visit(bytes, size)` for each piece of the next `count` bytes.
  template <typename Visit>
  void ForEachPiece(uint32_t count, const Visit& visit) const {
    for (const_iterator position = *this; count > 0;) {
      const auto piece = position.Piece(count);
      const auto size = static_cast<uint32_t>(piece.size());
      visit(piece.data(), size);
      position.Increment(size);
      count -= size;
    }
  }

 protected:
  friend VELKMemStorage;

  std::span<unsigned char> WritablePiece(uint32_t limit) const;

  StorageType word;
  IterDataType data;
};

class VELKMemStorage::iterator : public const_iterator {
 public:
  iterator& operator+=(int32_t distance) {
    const_iterator::operator+=(distance);
    return *this;
  }

  // These two write in place, so the storage must not have been copied since the iterator was
  // taken. `Write` replaces the next `count` bytes and answers the position after them.
  using const_iterator::WritablePiece;
  iterator Write(const void* bytes, uint32_t count) const;
};
