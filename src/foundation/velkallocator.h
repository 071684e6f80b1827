// The allocator interface, and the objects and containers that live in an allocator's blocks.
#pragma once

#include <new>
#include <utility>

#include "foundation/velkrefcount.h"
#include "foundation/velksmartpointer.h"

// No operation answers null: a failure throws `VELKMemoryException` and leaves the old block valid.
class AllocatorBase : public RefCountBase {
 public:
  // A hint of how long a block will live.
  enum class LifeTimeCode : int32_t { Ordinary = 0, LocalBuffer = 1, Temporary = 2 };

  virtual void* GeneralAllocateMemory(uint32_t size, LifeTimeCode lifeTime) = 0;
  virtual void* GeneralAllocateMemory(uint32_t size) = 0;
  // Both may move the block.
  virtual void* ShrinkBlock(void* block, uint32_t newSize) = 0;
  virtual void* GrowBlock(void* block, uint32_t oldSize, uint32_t newSize) = 0;
  // Ignores null.
  virtual void GeneralDeAllocateMemory(void* block) = 0;
};

class AdvancedAllocatorBase : public virtual AllocatorBase {};

template <typename Allocator>
class AllocatorContainerTemplate {
 public:
  explicit AllocatorContainerTemplate(const VELKRefcountPointer<Allocator>& allocator)
      : allocator(allocator) {}
  virtual ~AllocatorContainerTemplate() = default;

 protected:
  const VELKRefcountPointer<Allocator> allocator;
};

// Destroys a polymorphic object and gives its block back to the allocator that it came from.
template <typename T>
void DestroyInAllocator(T* object, AllocatorBase& allocator) {
  // The object may hold the allocator's last reference.
  const VELKRefcountPointer<AllocatorBase> held(&allocator);
  void* const block = dynamic_cast<void*>(object);
  object->~T();
  held->GeneralDeAllocateMemory(block);
}

// The base of a class whose objects live in an allocator's block. Its constructor takes the
// allocator first and keeps it, so that the object can end with `DestroyInAllocator`.
//
//   const auto provider = ZolvaneIdleCycleProvider::Create(allocator, true, nullptr, nullptr);
template <typename T, typename Pointer = VELKRefcountPointer<T>>
class VELKConstructedObject {
 public:
  template <typename... Arguments>
  static Pointer Create(const VELKRefcountPointer<AllocatorBase>& allocator,
                        Arguments&&... arguments) {
    void* const block = allocator->GeneralAllocateMemory(sizeof(T));
    try {
      return Pointer(new (block) T(allocator, std::forward<Arguments>(arguments)...));
    } catch (...) {
      allocator->GeneralDeAllocateMemory(block);
      throw;
    }
  }
};
