// A growing array in an allocator's block.
#pragma once

#include <algorithm>
#include <memory>

#include "foundation/velkallocator.h"
#include "foundation/velkexception.h"

// Both operations answer whether to go on.
template <typename T>
class VELKEnumerableObjectItemHandler {
 public:
  virtual bool HandleItem(T& item) = 0;
  virtual bool HandleConstItem(const T& item) = 0;

 protected:
  ~VELKEnumerableObjectItemHandler() = default;
};

// Both operations answer false when the handler stopped them.
template <typename T>
class VELKEnumerableObject {
 public:
  virtual bool EnumerateItems(VELKEnumerableObjectItemHandler<T>& handler) = 0;
  virtual bool ConstEnumerateItems(VELKEnumerableObjectItemHandler<T>& handler) const = 0;

 protected:
  ~VELKEnumerableObject() = default;
};

namespace VELKObjectArrayUtils {

template <typename T>
void DestroyArrayObjects(T* items, uint32_t count) {
  std::destroy_n(items, count);
}

}  // namespace VELKObjectArrayUtils

// Growing moves the items as plain bytes, so an item must not depend on its own address.
template <typename T>
class DynamicArray final : public AllocatorContainerTemplate<AllocatorBase>,
                           public VELKEnumerableObject<T> {
 public:
  DynamicArray(const VELKRefcountPointer<AllocatorBase>& allocator, uint32_t initialCapacity,
               uint32_t growthStep)
      : AllocatorContainerTemplate(allocator),
        initialCapacity(initialCapacity),
        growthStep(growthStep) {}
  ~DynamicArray() override {
    Truncate(0);
    allocator->GeneralDeAllocateMemory(items);
  }
  DynamicArray(const DynamicArray&) = delete;
  DynamicArray& operator=(const DynamicArray&) = delete;

  uint32_t size() const { return count; }
  T* begin() { return items; }
  T* end() { return items + count; }
  const T* begin() const { return items; }
  const T* end() const { return items + count; }
  T& operator[](uint32_t index) { return items[index]; }
  const T& operator[](uint32_t index) const { return items[index]; }

  // A failure leaves the array as it was.
  void EnsureSpaceForAdditionalItems(uint32_t additional) {
    if (items != nullptr && additional <= capacity - count) return;
    const uint64_t grown = CapacityFor(additional);
    items =
        static_cast<T*>(items == nullptr ? allocator->GeneralAllocateMemory(Bytes(grown))
                                         : allocator->GrowBlock(items, Bytes(count), Bytes(grown)));
    capacity = static_cast<uint32_t>(grown);
  }

  void Append(T item) {
    EnsureSpaceForAdditionalItems(1);
    std::construct_at(end(), std::move(item));
    ++count;
  }

  // `newCount` is at most `size()`.
  void Truncate(uint32_t newCount) {
    VELKObjectArrayUtils::DestroyArrayObjects(items + newCount, count - newCount);
    count = newCount;
  }

  bool EnumerateItems(VELKEnumerableObjectItemHandler<T>& handler) override {
    return std::ranges::all_of(*this, [&](T& item) { return handler.HandleItem(item); });
  }

  bool ConstEnumerateItems(VELKEnumerableObjectItemHandler<T>& handler) const override {
    return std::ranges::all_of(*this, [&](const T& item) { return handler.HandleConstItem(item); });
  }

 private:
  static uint32_t Bytes(uint64_t itemCount) {
    if (itemCount > UINT32_MAX / sizeof(T)) throw VELKMemoryException();
    return static_cast<uint32_t>(itemCount * sizeof(T));
  }

  uint64_t CapacityFor(uint64_t additional) const {
    if (items == nullptr) {
      return additional > initialCapacity ? additional + growthStep : initialCapacity;
    }
    const uint64_t missing = additional - (capacity - count);
    return (missing >= growthStep ? missing : 0) + capacity + growthStep;
  }

  const uint32_t initialCapacity;
  const uint32_t growthStep;
  uint32_t capacity = 0;
  uint32_t count = 0;
  T* items = nullptr;
};
