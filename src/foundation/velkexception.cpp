#include "foundation/velkexception.h"

VELKMemoryException VELKMemoryException::ms_TheInstance;
VELKReallyBadErrorException VELKReallyBadErrorException::ms_TheInstance;

VELKExceptionBase* VELKExceptionBase::SafeClone(
    const VELKSafeRefcountPointer<AllocatorBase>& allocator) const {
  try {
    return Clone(allocator);
  } catch (const VELKMemoryException&) {
    return &VELKMemoryException::ms_TheInstance;
  }
}

VELKConcreteExceptionBase::VELKConcreteExceptionBase(
    const VELKSafeRefcountPointer<AllocatorBase>& allocator, bool owned, VELKExceptionBase* chain)
    : chain(chain), allocator(allocator), owned(owned) {}

VELKConcreteExceptionBase::VELKConcreteExceptionBase(
    const VELKConcreteExceptionBase&, const VELKSafeRefcountPointer<AllocatorBase>& allocator,
    bool owned, VELKExceptionBase* chain)
    : VELKConcreteExceptionBase(allocator, owned, chain) {}

VELKConcreteExceptionBase::VELKConcreteExceptionBase(VELKConcreteExceptionBase& other)
    : VELKConcreteExceptionBase(other.allocator, other.owned, other.TakeOverChainException()) {}

VELKConcreteExceptionBase::~VELKConcreteExceptionBase() {
  if (chain != nullptr) chain->KillMe();
}

void VELKConcreteExceptionBase::KillMe() {
  if (owned) DestroyInAllocator(this, *allocator);
}

VELKExceptionBase* VELKConcreteExceptionBase::Clone(
    const VELKSafeRefcountPointer<AllocatorBase>& target) const {
  VELKExceptionBase* clonedChain = nullptr;
  void* memory = nullptr;
  CloneAndAllocate(target, chain, clonedChain, GetObjectSize(), memory);
  return CopyToPassedMem(memory, target, clonedChain);
}

VELKExceptionBase* VELKConcreteExceptionBase::CloneExceptionForChain(
    const VELKSafeRefcountPointer<AllocatorBase>& target, const VELKExceptionBase& exception) {
  return exception.Clone(target);
}

void VELKConcreteExceptionBase::CloneAndAllocate(
    const VELKSafeRefcountPointer<AllocatorBase>& target, const VELKExceptionBase* source,
    VELKExceptionBase*& chainOut, uint32_t size, void*& memoryOut) {
  if (!target) throw VELKMemoryException();
  chainOut = source != nullptr ? CloneExceptionForChain(target, *source) : nullptr;
  try {
    memoryOut = target->GeneralAllocateMemory(size);
  } catch (...) {
    if (chainOut != nullptr) std::exchange(chainOut, nullptr)->KillMe();
    throw;
  }
}
