/*
 * Passes the reference counting of a storage answerer on to the object it lives in, so that a
 * reference to the storage keeps that whole object alive.
 */
#include "foundation/velkurlanswerer.h"

VELKURLDefaultQuestionAnswerer s_DefaultVELKURLAnswerer;

uint32_t VELKURLMemStorageAllocatorQuestionAnswerer::AddReference() const {
  return parent->AddReference();
}

uint32_t VELKURLMemStorageAllocatorQuestionAnswerer::ReleaseReference() const {
  return parent->ReleaseReference();
}

VELKURLQuestionAnswerer::VELKURLQuestionAnswerer(
    const VELKRefcountPointer<AllocatorBase>& allocator, RefCountedMutexBase* mutex)
    : SynchronizedRefCountObjectBase(mutex),
      allocator(allocator),
      storageAnswerer(allocator, mutex) {
  // Until this runs, counting on the storage would go through a null parent.
  storageAnswerer.SetParent(this);
}
