// A cycle provider behind the plain table of netrova/cycles.h.
#pragma once

#include "foundation/cfgcycleprovider.h"
#include "netrova/cycles.h"

class VELKHFTCycleProviderAdapter final : public VELKConstructedObject<VELKHFTCycleProviderAdapter>,
                                          public UnSynchronizedRefCountObjectBase {
 public:
  // Neither may be null.
  VELKHFTCycleProviderAdapter(const VELKSafeRefcountPointer<AllocatorBase>& allocator,
                              const VELKSafeRefcountPointer<CycleProviderBase>& provider);

  // Adds no reference; the table's acquire and release count on the adapter.
  HFTCycleProvider* getHFTCycleProvider() { return &table; }

 private:
  class CyclesConsumer;

  static VELKHFTCycleProviderAdapter& OwnerOf(HFTCycleProvider* table);
  static void Aquire(HFTCycleProvider* table);
  static void Release(HFTCycleProvider* table);
  static HFTCycleCookie RegisterForCycles(HFTCycleProvider* table, HFTCycleProc procedure,
                                          void* clientData, uint32_t period);
  static void UnRegisterForCycles(HFTCycleProvider* table, HFTCycleCookie cookie);

  HFTCycleCookie RegisterForCycles(HFTCycleProc procedure, void* clientData, uint32_t period);
  void UnRegisterForCycles(HFTCycleCookie cookie);
  void Suicide() override { DestroyInAllocator(this, *allocator); }

  HFTCycleProvider table;
  const VELKSafeRefcountPointer<CycleProviderBase> provider;
  const VELKSafeRefcountPointer<AllocatorBase> allocator;
};
