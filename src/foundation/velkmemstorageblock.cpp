#include "foundation/velkmemstorageforms.h"

namespace {

constexpr uint32_t kHeaderSize = sizeof(VELKMemStorage::SingleBlockStorage);

}  // namespace

VELKMemStorage::SingleBlockStorage::SingleBlockStorage(Answerer& answerer, uint32_t blockSize)
    : capacity(blockSize - kHeaderSize), answerer(&answerer) {}

VELKMemStorage::SingleBlockStorage::SingleBlockStorage(const SingleBlockStorage& other,
                                                       uint32_t blockSize)
    : SingleBlockStorage(*other.answerer, blockSize) {
  used = other.used;
  std::memcpy(GetPtrToData(), other.GetPtrToData(), used);
}

auto VELKMemStorage::SingleBlockStorage::Create(Answerer& answerer, uint32_t sizeHint)
    -> StorageType {
  const GrantedNode granted(answerer, kHeaderSize + kLeastNodeRoom,
                            AddSizes(kHeaderSize, std::max(sizeHint, kLeastNodeRoom)));
  return StorageType(new (granted.block) SingleBlockStorage(answerer, granted.size));
}

auto VELKMemStorage::SingleBlockStorage::Clone(uint32_t sizeHint) const -> StorageType {
  VELKMemStorage clone(Create(*answerer, std::max(used, sizeHint)));
  clone.word.AsBlock()->AppendData(clone.word, GetPtrToData(), used);
  return std::exchange(clone.word, {});
}

auto VELKMemStorage::SingleBlockStorage::PrepareForWrite(uint32_t sizeHint) -> StorageType {
  if (AmOwner() && capacity >= sizeHint) return StorageType(this);
  const StorageType clone = Clone(sizeHint);
  RemoveRef();
  return clone;
}

VELKMemStorage VELKMemStorage::SingleBlockStorage::Lengthened(uint32_t size) const {
  const uint32_t blockSize = AddSizes(kHeaderSize, size);
  if (answerer->CanAllocInSingleBlock(blockSize)) {
    const GrantedNode granted(*answerer, blockSize, blockSize);
    auto* block = new (granted.block) SingleBlockStorage(*this, granted.size);
    block->used = size;
    return VELKMemStorage(StorageType(block));
  }
  VELKMemStorage list(FirstNodeHeader::Create(*answerer, size));
  list.SetLength(size);
  list.begin().Write(GetPtrToData(), used);
  return list;
}

void VELKMemStorage::SingleBlockStorage::SetLength(StorageType& word, uint32_t size) {
  if (size <= capacity) {
    used = size;
    return;
  }
  VELKMemStorage replacement = Lengthened(size);
  std::swap(word, replacement.word);
}

void VELKMemStorage::SingleBlockStorage::AppendData(StorageType& word, const void* data,
                                                    uint32_t count) {
  InsertData(word, end(), data, count);
}

auto VELKMemStorage::SingleBlockStorage::InsertData(StorageType& word, const iterator& position,
                                                    const void* data, uint32_t count) -> iterator {
  unsigned char* const tail = GetPtrToData() + position.GetArrayOffset();
  const uint32_t tailSize = BytesFrom(position);
  if (count <= GetSizeOfUnusedSpace()) {
    std::memmove(tail + count, tail, tailSize);
    std::copy_n(static_cast<const unsigned char*>(data), count, tail);
    used += count;
    return position;
  }
  VELKMemStorage replacement = Lengthened(AddSizes(used, count));
  const iterator inserted = replacement.At(position.GetArrayOffset());
  inserted.Write(data, count).Write(tail, tailSize);
  std::swap(word, replacement.word);
  return inserted;
}

void VELKMemStorage::SingleBlockStorage::RemoveData(const iterator& position, uint32_t count) {
  unsigned char* const gap = GetPtrToData() + position.GetArrayOffset();
  std::memmove(gap, gap + count, GetWritePtr() - (gap + count));
  used -= count;
}

void VELKMemStorage::SingleBlockStorage::RemoveData(const iterator& from, const iterator& to) {
  RemoveData(from, to.GetArrayOffset() - from.GetArrayOffset());
}
