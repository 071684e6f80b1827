#include "foundation/zolvaneallocator.h"

#include <algorithm>

#include "foundation/velkexception.h"
#include "zolvane/support.h"

namespace {

// A heap may answer null for no bytes, and free the old block too, which would read as a failure.
uint32_t AtLeastOne(uint32_t size) { return std::max(size, 1U); }

void* BlockOrThrow(void* block) {
  if (block == nullptr) throw VELKMemoryException();
  return block;
}

void* Resize(void* block, uint32_t size) {
  return BlockOrThrow(ZolvSupport_ReallocateMemory(block, AtLeastOne(size)));
}

}  // namespace

uint32_t ZolvaneAllocator::AddReference() const {
  return UnSynchronizedRefCountObjectBase::AddReference();
}

uint32_t ZolvaneAllocator::ReleaseReference() const {
  return UnSynchronizedRefCountObjectBase::ReleaseReference();
}

void* ZolvaneAllocator::GeneralAllocateMemory(uint32_t size, LifeTimeCode) {
  return BlockOrThrow(ZolvSupport_AllocateMemory(AtLeastOne(size)));
}

void* ZolvaneAllocator::GeneralAllocateMemory(uint32_t size) {
  return GeneralAllocateMemory(size, LifeTimeCode::Ordinary);
}

void* ZolvaneAllocator::ShrinkBlock(void* block, uint32_t newSize) {
  return Resize(block, newSize);
}

void* ZolvaneAllocator::GrowBlock(void* block, uint32_t, uint32_t newSize) {
  return Resize(block, newSize);
}

void ZolvaneAllocator::GeneralDeAllocateMemory(void* block) {
  if (block != nullptr) ZolvSupport_FreeMemory(block);
}

void ZolvaneAllocator::Suicide() { delete this; }
