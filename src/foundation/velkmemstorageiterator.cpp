#include <compare>
#include <tuple>

#include "foundation/velkmemstorageforms.h"

void VELKMemStorage::const_iterator::Increment(uint32_t count) {
  if (word.AsList() != nullptr) {
    FirstNodeHeader::IncrementIterator(count, data.offsetInNode, data.node, data.offset);
  } else {
    data.offset += count;
  }
}

void VELKMemStorage::const_iterator::Decrement(uint32_t count) {
  if (word.AsList() != nullptr) {
    FirstNodeHeader::DecrementIterator(count, data.offsetInNode, data.node, data.offset);
  } else {
    data.offset -= count;
  }
}

auto VELKMemStorage::const_iterator::operator+=(int32_t distance) -> const_iterator& {
  const auto count = static_cast<uint32_t>(distance);
  if (distance < 0) {
    Decrement(0 - count);
  } else {
    Increment(count);
  }
  return *this;
}

int32_t VELKMemStorage::const_iterator::Compare(const const_iterator& other) const {
  const auto place = [](const const_iterator& position) {
    return std::tuple(position.word.GetBits(), position.data.node, position.data.offset);
  };
  const auto order = place(*this) <=> place(other);
  return std::is_gt(order) - std::is_lt(order);
}

std::span<unsigned char> VELKMemStorage::const_iterator::WritablePiece(uint32_t limit) const {
  if (SingleBlockStorage* block = word.AsBlock()) {
    return {block->GetPtrToData() + data.offset, std::min(limit, block->GetSize() - data.offset)};
  }
  if (word.AsList() == nullptr) return {};
  // Standing still takes a position at the end of a node on to the start of the next.
  IterDataType at = data;
  FirstNodeHeader::IncrementIterator(0, at.offsetInNode, at.node, at.offset);
  return {at.node->Bytes() + at.offsetInNode, std::min(limit, at.node->used - at.offsetInNode)};
}

void VELKMemStorage::const_iterator::Read(void* buffer, uint32_t count) const {
  auto* target = static_cast<unsigned char*>(buffer);
  ForEachPiece(count, [&](const unsigned char* piece, uint32_t size) {
    target = std::copy_n(piece, size, target);
  });
}

auto VELKMemStorage::iterator::Write(const void* bytes, uint32_t count) const -> iterator {
  iterator position = *this;
  for (uint32_t done = 0; done < count;) {
    const auto piece = position.WritablePiece(count - done);
    const auto size = static_cast<uint32_t>(piece.size());
    std::memmove(piece.data(), static_cast<const unsigned char*>(bytes) + done, size);
    position.Increment(size);
    done += size;
  }
  return position;
}
