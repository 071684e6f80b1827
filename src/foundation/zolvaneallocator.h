// The allocator over the host heap.
#pragma once

#include "foundation/velkallocator.h"

// Made with plain `new`; it deletes itself with its last reference.
class ZolvaneAllocator final : public AllocatorBase, private UnSynchronizedRefCountObjectBase {
 public:
  uint32_t AddReference() const override;
  uint32_t ReleaseReference() const override;

  void* GeneralAllocateMemory(uint32_t size, LifeTimeCode lifeTime) override;
  void* GeneralAllocateMemory(uint32_t size) override;
  void* ShrinkBlock(void* block, uint32_t newSize) override;
  void* GrowBlock(void* block, uint32_t oldSize, uint32_t newSize) override;
  void GeneralDeAllocateMemory(void* block) override;

 private:
  ~ZolvaneAllocator() override = default;
  void Suicide() override;
};
