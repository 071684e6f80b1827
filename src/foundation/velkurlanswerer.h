// The answerers that give a `VELKURL` its memory.
#pragma once

#include "foundation/velkmemstoragedefqa.h"

class VELKURLQuestionAnswerer;

// Grants blocks of any size, so that a URL's text always lies in one piece. It lives inside its
// parent, on which its references count.
class VELKURLMemStorageAllocatorQuestionAnswerer : public VELKMemStorageAllocatorQuestionAnswerer {
 public:
  using VELKMemStorageAllocatorQuestionAnswerer::VELKMemStorageAllocatorQuestionAnswerer;

  uint32_t AddReference() const override;
  uint32_t ReleaseReference() const override;
  uint32_t GetMaxNodeSize() const override { return UINT32_MAX; }
  virtual void SetParent(VELKURLQuestionAnswerer* newParent) { parent = newParent; }

 private:
  void Suicide() override {}

  VELKURLQuestionAnswerer* parent = nullptr;
};

// For URLs in an allocator of the caller's choice.
class VELKURLQuestionAnswerer final : public VELKConstructedObject<VELKURLQuestionAnswerer>,
                                      public SynchronizedRefCountObjectBase {
 public:
  VELKURLQuestionAnswerer(const VELKRefcountPointer<AllocatorBase>& allocator,
                          RefCountedMutexBase* mutex);

  VELKMemStorageQuestionAnswerer* GetStorageAnswerer() { return &storageAnswerer; }

 private:
  void Suicide() override { DestroyInAllocator(this, *allocator); }

  const VELKRefcountPointer<AllocatorBase> allocator;
  VELKURLMemStorageAllocatorQuestionAnswerer storageAnswerer;
};

// For all other URLs.
class VELKURLDefaultQuestionAnswerer final
    : public Uncounted<VELKURLMemStorageAllocatorQuestionAnswerer> {
 public:
  VELKURLDefaultQuestionAnswerer() : Uncounted(nullptr, nullptr) {}
};

extern VELKURLDefaultQuestionAnswerer s_DefaultVELKURLAnswerer;
