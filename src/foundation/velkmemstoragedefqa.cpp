#include "foundation/velkmemstoragedefqa.h"

#include <unistd.h>

#include <algorithm>

#include "foundation/velkexception.h"

namespace {

constexpr uint32_t kTempSpaceStep = 64;

}  // namespace

VELKMemStorageAllocatorQuestionAnswerer::VELKMemStorageAllocatorQuestionAnswerer(
    const VELKSafeRefcountPointer<AllocatorBase>& allocator, RefCountedMutexBase* mutex)
    : VELKMemStorageQuestionAnswerer(mutex), allocator(allocator) {}

void VELKMemStorageAllocatorQuestionAnswerer::GetNewNode(uint32_t minimumSize, uint32_t wantedSize,
                                                         void*& block, uint32_t& size) {
  // A limit too small even for the storage's header gives way.
  size = std::min(wantedSize, std::max(GetMaxNodeSize(), minimumSize));
  block = Allocator().GeneralAllocateMemory(size);
}

void VELKMemStorageAllocatorQuestionAnswerer::ReleaseNode(void* block) {
  allocator->GeneralDeAllocateMemory(block);
}

bool VELKMemStorageAllocatorQuestionAnswerer::CanAllocInSingleBlock(uint32_t blockSize) const {
  return blockSize <= GetMaxNodeSize();
}

void VELKMemStorageAllocatorQuestionAnswerer::GetTempSpace(uint32_t wantedSize, void*& block,
                                                           uint32_t& size) {
  size = AddSizes(wantedSize, kTempSpaceStep) / kTempSpaceStep * kTempSpaceStep;
  block = Allocator().GeneralAllocateMemory(size, AllocatorBase::LifeTimeCode::Temporary);
}

void VELKMemStorageAllocatorQuestionAnswerer::ReleaseTempSpace(void* block) {
  allocator->GeneralDeAllocateMemory(block);
}

uint32_t VELKMemStorageAllocatorQuestionAnswerer::GetMaxNodeSize() const {
  return static_cast<uint32_t>(sysconf(_SC_PAGESIZE));
}

void VELKMemStorageAllocatorQuestionAnswerer::SetAllocator(
    const VELKRefcountPointer<AllocatorBase>& newAllocator) {
  allocator = newAllocator;
}

void VELKMemStorageAllocatorQuestionAnswerer::Suicide() { DestroyInAllocator(this, *allocator); }

AllocatorBase& VELKMemStorageAllocatorQuestionAnswerer::Allocator() const {
  if (!allocator) throw VELKMemoryException();
  return *allocator;
}

uint32_t AddSizes(uint32_t first, uint32_t second) {
  if (second > UINT32_MAX - first) throw VELKMemoryException();
  return first + second;
}
