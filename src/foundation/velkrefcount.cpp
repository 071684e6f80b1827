#include "foundation/velkrefcount.h"

uint32_t UnSynchronizedRefCountObjectBase::ReleaseReference() const {
  if (--references != 0) return references;
  const_cast<UnSynchronizedRefCountObjectBase*>(this)->Suicide();
  return 0;
}

uint32_t SynchronizedRefCountObjectBase::ReleaseReference() const {
  AcquireMutex();
  const uint32_t remaining = --references;
  ReleaseMutex();
  if (remaining != 0) return remaining;
  try {
    const_cast<SynchronizedRefCountObjectBase*>(this)->Suicide();
  } catch (...) {
    // References are released by destructors, which can do nothing about a failure.
  }
  return 0;
}
