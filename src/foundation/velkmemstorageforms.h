// The two forms in which a `VELKMemStorage` holds bytes. Each is a header at the start of a block
// of the answerer's, with the bytes behind it. Only a form that is not shared may be written.
#pragma once

#include <algorithm>
#include <cstring>

#include "foundation/velkmemstorage.h"
#include "zolvane/types.h"

// Every request to the answerer is for at least this much room behind the header.
inline constexpr uint32_t kLeastNodeRoom = 4;

struct GrantedNode {
  GrantedNode(VELKMemStorageQuestionAnswerer& answerer, uint32_t minimumSize, uint32_t wantedSize) {
    answerer.GetNewNode(minimumSize, wantedSize, block, size);
  }

  void* block = nullptr;
  uint32_t size = 0;
};

// What is the same for both forms.
template <typename Form>
class VELKMemStorage::FormBase {
 public:
  FormBase(const FormBase&) = delete;
  FormBase& operator=(const FormBase&) = delete;

  Answerer* GetAnswerer() const { return Self().answerer.get(); }
  uint32_t GetRefCount() const { return Self().references; }
  bool AmOwner() const { return GetRefCount() == 1; }
  void AddRef() { ++Self().references; }

  void RemoveRef() {
    Form* const form = &Self();
    if (--form->references != 0) return;
    const VELKRefcountPointer<Answerer> held = form->answerer;
    form->~Form();
    held->ReleaseNode(form);
  }

  iterator At(uint32_t offset) const {
    iterator position = Self().begin();
    if (offset > 0) position.Increment(offset);
    return position;
  }

  unsigned char GetByte(const const_iterator& position) const { return *position; }
  void GetData(const const_iterator& position, void* buffer, uint32_t count) const {
    position.Read(buffer, count);
  }
  void GetData(uint32_t offset, void* buffer, uint32_t count) const {
    GetData(At(offset), buffer, count);
  }

  void OverWriteByte(const iterator& position, unsigned char byte) { position.Write(&byte, 1); }

  int32_t ComparePartOfData(const const_iterator& position, const void* data,
                            uint32_t count) const {
    const uint32_t common = std::min(count, BytesFrom(position));
    const auto* given = static_cast<const unsigned char*>(data);
    const_iterator stored = position;
    for (uint32_t done = 0; done < common;) {
      const auto piece = stored.Piece(common - done);
      const auto size = static_cast<uint32_t>(piece.size());
      if (const int order = std::memcmp(piece.data(), given + done, size)) return order;
      stored.Increment(size);
      done += size;
    }
    return common < count ? -1 : 0;
  }

  int32_t CompareData(const const_iterator& position, const void* data, uint32_t count) const {
    const uint32_t stored = BytesFrom(position);
    if (const int32_t order = ComparePartOfData(position, data, std::min(count, stored))) {
      return order;
    }
    constexpr int64_t kLimit = Form::kLargestLengthOrder;
    return static_cast<int32_t>(std::clamp(int64_t{stored} - count, -kLimit, kLimit));
  }

 protected:
  FormBase() = default;

  uint32_t BytesFrom(const const_iterator& position) const {
    return Self().GetSize() - position.GetArrayOffset();
  }

  iterator Position(const iterator::IterDataType& data) const {
    iterator position;
    position.Set(StorageType(&Self()), data);
    return position;
  }

 private:
  Form& Self() { return static_cast<Form&>(*this); }
  const Form& Self() const { return static_cast<const Form&>(*this); }
};

// An operation that takes the storage's `word` may outgrow the block. It then puts a larger block,
// or a node list, in the word, and this block is gone.
class VELKMemStorage::SingleBlockStorage : public FormBase<SingleBlockStorage> {
 public:
  // An empty block, with room for `sizeHint` bytes if the answerer grants it.
  static StorageType Create(Answerer& answerer, uint32_t sizeHint);

  uint32_t GetSize() const { return used; }
  uint32_t GetSizeOfUnusedSpace() const { return capacity - used; }
  unsigned char* GetPtrToData() { return reinterpret_cast<unsigned char*>(this + 1); }
  const unsigned char* GetPtrToData() const {
    return reinterpret_cast<const unsigned char*>(this + 1);
  }
  unsigned char* GetWritePtr() { return GetPtrToData() + used; }
  iterator begin() const { return Position({}); }
  iterator end() const { return Position({.offset = used}); }

  StorageType Clone(uint32_t sizeHint) const;
  // Answers the word to use from now on.
  StorageType PrepareForWrite(uint32_t sizeHint);

  void SetLength(StorageType& word, uint32_t size);
  void AppendData(StorageType& word, const void* data, uint32_t count);
  void AppendByte(StorageType& word, unsigned char byte) { AppendData(word, &byte, 1); }
  iterator InsertData(StorageType& word, const iterator& position, const void* data,
                      uint32_t count);
  void RemoveData(const iterator& position, uint32_t count);
  void RemoveData(const iterator& from, const iterator& to);
  iterator OverWriteData(const iterator& position, const void* data, uint32_t count) {
    return position.Write(data, count);
  }
  iterator OverWriteData(uint32_t offset, const void* data, uint32_t count) {
    return OverWriteData(At(offset), data, count);
  }

 private:
  friend FormBase;
  // When one side of `CompareData` begins with the other, it answers how their lengths differ.
  static constexpr int32_t kLargestLengthOrder = INT32_MAX;

  SingleBlockStorage(Answerer& answerer, uint32_t blockSize);
  SingleBlockStorage(const SingleBlockStorage& other, uint32_t blockSize);

  // A storage of exactly `size` bytes, which begin with these.
  VELKMemStorage Lengthened(uint32_t size) const;

  uint32_t capacity;
  uint32_t used = 0;
  uint32_t references = 1;
  const VELKRefcountPointer<Answerer> answerer;
};
ZOLV_ASSERT_SIZE(VELKMemStorage::SingleBlockStorage, 16);

struct VELKMemStorage::NormalNodeHeader {
  unsigned char* Bytes() { return reinterpret_cast<unsigned char*>(this + 1); }

  NormalNodeHeader* previous = nullptr;
  NormalNodeHeader* next = nullptr;
  uint32_t capacity = 0;
  uint32_t used = 0;
};
ZOLV_ASSERT_SIZE(VELKMemStorage::NormalNodeHeader, 16);

// Nodes never move or change their capacity. The first one is part of this header and is the only
// one that may be empty.
class VELKMemStorage::FirstNodeHeader : public FormBase<FirstNodeHeader> {
 public:
  // An empty list, whose first node holds `sizeHint` bytes if the answerer grants it.
  static StorageType Create(Answerer& answerer, uint32_t sizeHint);

  uint32_t GetSize() const { return total; }
  iterator begin() const { return Position({const_cast<NormalNodeHeader*>(&first), 0, 0}); }
  iterator end() const { return Position({last, total, last->used}); }

  // Neither moves a position to the end of a node that has a successor.
  static void IncrementIterator(uint32_t count, uint32_t& offsetInNode, NormalNodeHeader*& node,
                                uint32_t& offset);
  static void DecrementIterator(uint32_t count, uint32_t& offsetInNode, NormalNodeHeader*& node,
                                uint32_t& offset);

  StorageType Clone() const;

  void SetLength(uint32_t size);
  void AppendData(const void* data, uint32_t count) { OverWriteData(end(), data, count); }
  void AppendByte(unsigned char byte) { AppendData(&byte, 1); }
  void InsertData(const iterator& position, const void* data, uint32_t count);
  void RemoveData(const iterator& from, const iterator& to);
  // Appends what does not fit.
  iterator OverWriteData(const iterator& position, const void* data, uint32_t count);

 private:
  friend FormBase;
  static constexpr int32_t kLargestLengthOrder = 1;

  FirstNodeHeader(Answerer& answerer, uint32_t blockSize);
  ~FirstNodeHeader();

  // A new, empty node; the caller fills or releases it.
  NormalNodeHeader* LinkNodeAfter(NormalNodeHeader* node, uint32_t sizeHint);
  void ReleaseNodesBetween(NormalNodeHeader* before, NormalNodeHeader* after);
  void ReleaseIfEmpty(NormalNodeHeader* node);
  void Grow(uint32_t count);
  void Shrink(uint32_t count);

  NormalNodeHeader* last = &first;
  const VELKRefcountPointer<Answerer> answerer;
  uint32_t references = 1;
  uint32_t total = 0;
  NormalNodeHeader first;  // Last, so that its bytes follow it.
};
ZOLV_ASSERT_SIZE(VELKMemStorage::FirstNodeHeader, 32);
