// Appending, inserting, removing and overwriting.
#include "foundation/velkmemstorageforms.h"

namespace {

constexpr uint32_t kRangeSizeHint = 64;

uint32_t Distance(const VELKMemStorage::const_iterator& from,
                  const VELKMemStorage::const_iterator& to) {
  return to.GetArrayOffset() - from.GetArrayOffset();
}

}  // namespace

void VELKMemStorage::AppendData(const void* data, uint32_t count) {
  MakeWritable(count);
  if (FirstNodeHeader* list = word.AsList()) return list->AppendData(data, count);
  word.AsBlock()->AppendData(word, data, count);
}

void VELKMemStorage::AppendData(const const_iterator& from, const const_iterator& to) {
  // Appending may replace a block, but moves nothing in a list.
  const VELKMemStorage source = Share(from.word.AsBlock() != nullptr ? from.word : StorageType());
  MakeWritable(kRangeSizeHint);
  const uint32_t oldSize = GetSize();
  try {
    from.ForEachPiece(Distance(from, to),
                      [&](const void* piece, uint32_t size) { AppendData(piece, size); });
  } catch (...) {
    Truncate(oldSize);
    throw;
  }
}

auto VELKMemStorage::InsertData(iterator position, const void* data, uint32_t count) -> iterator {
  MakeWritable(count);
  Follow(position);
  if (SingleBlockStorage* block = word.AsBlock()) {
    return block->InsertData(word, position, data, count);
  }
  word.AsList()->InsertData(position, data, count);
  return position;
}

auto VELKMemStorage::InsertData(iterator position, const const_iterator& from,
                                const const_iterator& to) -> iterator {
  const VELKMemStorage source = Share(from.word);
  MakeWritable(kRangeSizeHint);
  Follow(position);
  const uint32_t start = position.GetArrayOffset();
  try {
    from.ForEachPiece(Distance(from, to), [&](const void* piece, uint32_t size) {
      position = InsertData(position, piece, size);
      position.Increment(size);
    });
  } catch (...) {
    RemoveData(At(start), At(position.GetArrayOffset()));
    throw;
  }
  return At(start);
}

void VELKMemStorage::RemoveData(iterator from, iterator to) {
  PrepareForWrite(from, to, 0);
  if (SingleBlockStorage* block = word.AsBlock()) block->RemoveData(from, to);
  if (FirstNodeHeader* list = word.AsList()) list->RemoveData(from, to);
}

auto VELKMemStorage::OverWriteData(iterator position, const const_iterator& from,
                                   const const_iterator& to) -> iterator {
  return OverWriteDataWithAppend(position, from, to);
}

auto VELKMemStorage::OverWriteDataWithAppend(iterator position, const void* data, uint32_t count)
    -> iterator {
  return MakeRoomAt(position, count).Write(data, count);
}

auto VELKMemStorage::OverWriteDataWithAppend(iterator position, const_iterator from,
                                             const const_iterator& to) -> iterator {
  const VELKMemStorage source = Share(from.word);
  position = MakeRoomAt(position, Distance(from, to));
  from.ForEachPiece(Distance(from, to), [&](const void* piece, uint32_t size) {
    position = position.Write(piece, size);
  });
  return position;
}

auto VELKMemStorage::MakeRoomAt(iterator position, uint32_t count) -> iterator {
  SetLength(std::max(GetSize(), AddSizes(position.GetArrayOffset(), count)));
  Follow(position);
  return position;
}
