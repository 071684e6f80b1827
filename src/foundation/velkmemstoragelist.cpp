#include "foundation/velkmemstorageforms.h"

namespace {

using Node = VELKMemStorage::NormalNodeHeader;

constexpr uint32_t kHeadSize = sizeof(VELKMemStorage::FirstNodeHeader);
constexpr uint32_t kNodeHeaderSize = sizeof(Node);

// Two runs of bytes, read as one.
struct Joined {
  // `target` may overlap `back`.
  void Copy(uint32_t from, uint32_t to, unsigned char* target) const {
    const uint32_t seam = std::clamp(frontSize, from, to);
    if (seam < to) std::memmove(target + (seam - from), back + (seam - frontSize), to - seam);
    if (from < seam) std::memcpy(target, front + from, seam - from);
  }

  const unsigned char* front;
  uint32_t frontSize;
  const unsigned char* back;
};

}  // namespace

VELKMemStorage::FirstNodeHeader::FirstNodeHeader(Answerer& answerer, uint32_t blockSize)
    : answerer(&answerer), first{.capacity = blockSize - kHeadSize} {}

VELKMemStorage::FirstNodeHeader::~FirstNodeHeader() { ReleaseNodesBetween(&first, nullptr); }

auto VELKMemStorage::FirstNodeHeader::Create(Answerer& answerer, uint32_t sizeHint) -> StorageType {
  const GrantedNode granted(answerer, kHeadSize + kLeastNodeRoom, AddSizes(kHeadSize, sizeHint));
  return StorageType(new (granted.block) FirstNodeHeader(answerer, granted.size));
}

auto VELKMemStorage::FirstNodeHeader::Clone() const -> StorageType {
  VELKMemStorage clone(Create(*answerer, first.capacity + kLeastNodeRoom));
  clone.AppendData(begin(), end());
  return std::exchange(clone.word, {});
}

void VELKMemStorage::FirstNodeHeader::IncrementIterator(uint32_t count, uint32_t& offsetInNode,
                                                        Node*& node, uint32_t& offset) {
  offset += count;
  offsetInNode += count;
  while (offsetInNode >= node->used && node->next != nullptr) {
    offsetInNode -= node->used;
    node = node->next;
  }
}

void VELKMemStorage::FirstNodeHeader::DecrementIterator(uint32_t count, uint32_t& offsetInNode,
                                                        Node*& node, uint32_t& offset) {
  offset -= count;
  while (count > offsetInNode) {
    count -= offsetInNode;
    node = node->previous;
    offsetInNode = node->used;
  }
  offsetInNode -= count;
}

Node* VELKMemStorage::FirstNodeHeader::LinkNodeAfter(Node* node, uint32_t sizeHint) {
  constexpr uint32_t kLeastSize = kNodeHeaderSize + kLeastNodeRoom;
  const GrantedNode granted(*answerer, kLeastSize, AddSizes(kLeastSize, sizeHint));
  Node* const added = new (granted.block)
      Node{.previous = node, .next = node->next, .capacity = granted.size - kNodeHeaderSize};
  (node->next != nullptr ? node->next->previous : last) = added;
  node->next = added;
  return added;
}

void VELKMemStorage::FirstNodeHeader::ReleaseNodesBetween(Node* before, Node* after) {
  while (before->next != after) {
    answerer->ReleaseNode(std::exchange(before->next, before->next->next));
  }
  (after != nullptr ? after->previous : last) = before;
}

void VELKMemStorage::FirstNodeHeader::ReleaseIfEmpty(Node* node) {
  if (node->used == 0 && node != &first) ReleaseNodesBetween(node->previous, node->next);
}

void VELKMemStorage::FirstNodeHeader::Grow(uint32_t count) {
  while (count > 0) {
    if (last->used == last->capacity) LinkNodeAfter(last, count);
    const uint32_t step = std::min(count, last->capacity - last->used);
    last->used += step;
    total += step;
    count -= step;
  }
}

void VELKMemStorage::FirstNodeHeader::Shrink(uint32_t count) {
  iterator from = end();
  from.Decrement(count);
  RemoveData(from, end());
}

void VELKMemStorage::FirstNodeHeader::SetLength(uint32_t size) {
  const uint32_t oldSize = total;
  if (size <= oldSize) return Shrink(oldSize - size);
  try {
    Grow(size - oldSize);
  } catch (...) {
    Shrink(total - oldSize);
    throw;
  }
}

// The new bytes and the node's tail are laid out back to front: what the node has no room for goes
// into new nodes behind it. The node itself changes only when nothing can fail any more.
void VELKMemStorage::FirstNodeHeader::InsertData(const iterator& position, const void* data,
                                                 uint32_t count) {
  const uint32_t newTotal = AddSizes(total, count);
  Node* const node = position.data.node;
  Node* const successor = node->next;
  const uint32_t headSize = position.data.offsetInNode;
  const uint32_t room = node->capacity - headSize;
  const Joined bytes{static_cast<const unsigned char*>(data), count, node->Bytes() + headSize};

  uint32_t unplaced = count + (node->used - headSize);
  try {
    while (unplaced > room) {
      const uint32_t excess = unplaced - room;
      Node* const added = LinkNodeAfter(node, unplaced > count ? unplaced - count : excess);
      added->used = std::min(added->capacity, excess);
      bytes.Copy(unplaced - added->used, unplaced, added->Bytes());
      unplaced -= added->used;
    }
  } catch (...) {
    ReleaseNodesBetween(node, successor);
    throw;
  }
  bytes.Copy(0, unplaced, node->Bytes() + headSize);
  node->used = headSize + unplaced;
  total = newTotal;
}

void VELKMemStorage::FirstNodeHeader::RemoveData(const iterator& from, const iterator& to) {
  if (from == to) return;
  Node* const fromNode = from.data.node;
  Node* const toNode = to.data.node;
  const uint32_t gapStart = fromNode == toNode ? from.data.offsetInNode : 0;
  const uint32_t tailSize = toNode->used - to.data.offsetInNode;
  std::memmove(toNode->Bytes() + gapStart, toNode->Bytes() + to.data.offsetInNode, tailSize);
  toNode->used = gapStart + tailSize;
  if (fromNode != toNode) {
    ReleaseNodesBetween(fromNode, toNode);
    fromNode->used = from.data.offsetInNode;
    ReleaseIfEmpty(fromNode);
  }
  ReleaseIfEmpty(toNode);
  total -= to.data.offset - from.data.offset;
}

auto VELKMemStorage::FirstNodeHeader::OverWriteData(const iterator& position, const void* data,
                                                    uint32_t count) -> iterator {
  if (count > BytesFrom(position)) SetLength(AddSizes(position.GetArrayOffset(), count));
  return position.Write(data, count);
}
