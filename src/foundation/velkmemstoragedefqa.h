// Question answerers, which make every decision about memory for a `VELKMemStorage`.
#pragma once

#include "foundation/velkallocator.h"

// An answerer that cannot give a block throws `VELKMemoryException`.
class VELKMemStorageQuestionAnswerer : public SynchronizedRefCountObjectBase {
 public:
  using SynchronizedRefCountObjectBase::SynchronizedRefCountObjectBase;

  // `size` is what it grants, which may be less than `wantedSize`.
  virtual void GetNewNode(uint32_t minimumSize, uint32_t wantedSize, void*& block,
                          uint32_t& size) = 0;
  virtual void ReleaseNode(void* block) = 0;
  // Whether `GetNewNode` would grant all of `blockSize`.
  virtual bool CanAllocInSingleBlock(uint32_t blockSize) const = 0;
  // Scratch space of at least `wantedSize` bytes.
  virtual void GetTempSpace(uint32_t wantedSize, void*& block, uint32_t& size) = 0;
  virtual void ReleaseTempSpace(void* block) = 0;
  virtual uint32_t GetMaxNodeSize() const = 0;
};

// Grants an allocator's blocks, a page at most.
class VELKMemStorageAllocatorQuestionAnswerer
    : public VELKConstructedObject<VELKMemStorageAllocatorQuestionAnswerer>,
      public VELKMemStorageQuestionAnswerer {
 public:
  // While it has no allocator, it has no memory to give.
  VELKMemStorageAllocatorQuestionAnswerer(const VELKSafeRefcountPointer<AllocatorBase>& allocator,
                                          RefCountedMutexBase* mutex);

  void GetNewNode(uint32_t minimumSize, uint32_t wantedSize, void*& block, uint32_t& size) override;
  void ReleaseNode(void* block) override;
  bool CanAllocInSingleBlock(uint32_t blockSize) const override;
  void GetTempSpace(uint32_t wantedSize, void*& block, uint32_t& size) override;
  void ReleaseTempSpace(void* block) override;
  uint32_t GetMaxNodeSize() const override;

  // Blocks that are still out will go back to the new allocator, so it must share their heap.
  void SetAllocator(const VELKRefcountPointer<AllocatorBase>& newAllocator);

 protected:
  void Suicide() override;

 private:
  AllocatorBase& Allocator() const;

  VELKSafeRefcountPointer<AllocatorBase> allocator;
};

// The sum of two sizes. One that does not fit is more memory than there is, and throws.
uint32_t AddSizes(uint32_t first, uint32_t second);
