// A list of smart pointers that may change while it is being walked.
#pragma once

#include "foundation/dynamicarray.h"

// Unregistering only clears a slot. The gaps are closed when no walk is running.
template <typename Pointer>
class EnumerablePointerRegistry {
 public:
  // Answers whether to go on, and must not throw.
  using Callback = bool (*)(const Pointer& pointer, void* data);

  explicit EnumerablePointerRegistry(const VELKRefcountPointer<AllocatorBase>& allocator)
      : slots(allocator, kSlotsAtATime, kSlotsAtATime) {}

  uint32_t LiveCount() const { return liveCount; }

  // A pointer that is registered twice takes two slots.
  void RegisterPointer(const Pointer& pointer) {
    slots.Append(pointer);
    ++liveCount;
  }

  // Clears the pointer's first slot, if it has one.
  void UnRegisterPointer(const Pointer& pointer) {
    uint32_t index = 0;
    if (!FindPointerInArray(pointer, &index)) return;
    slots[index] = nullptr;
    dirty = true;
    --liveCount;
    if (depth == 0) CompactPointerArray();
  }

  // `index` may be null.
  bool FindPointerInArray(const Pointer& pointer, uint32_t* index) const {
    const Pointer* slot = std::find(slots.begin(), slots.end(), pointer);
    if (slot == slots.end()) return false;
    if (index != nullptr) *index = static_cast<uint32_t>(slot - slots.begin());
    return true;
  }

  // Visits the pointers that were registered before the walk and still are when their turn comes.
  // False when the callback stopped it.
  bool EnumPointers(Callback callback, void* data) {
    ++depth;
    bool goOn = true;
    for (uint32_t index = 0, count = slots.size(); goOn && index < count; ++index) {
      // A copy, because the callback may clear the slot or move the array.
      if (const Pointer held = slots[index]) goOn = callback(held, data);
    }
    if (--depth == 0) CompactPointerArray();
    return goOn;
  }

 private:
  static constexpr uint32_t kSlotsAtATime = 4;

  void CompactPointerArray() {
    if (!std::exchange(dirty, false)) return;
    const Pointer* end = std::remove(slots.begin(), slots.end(), Pointer());
    slots.Truncate(static_cast<uint32_t>(end - slots.begin()));
  }

  uint32_t depth = 0;
  bool dirty = false;
  DynamicArray<Pointer> slots;
  uint32_t liveCount = 0;
};
