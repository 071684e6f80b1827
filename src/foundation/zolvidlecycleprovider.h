// Cycle providers that run on the host's idle time.
#pragma once

#include "foundation/cfgcycleprovider.h"
#include "zolvane/userinterface.h"

// Has an idle procedure registered only while it has consumers.
class ZolvaneIdleCycleProviderBase : public ConfigurableCycleProvider {
 public:
  using RegisterIdleProc = void (*)(ZVIdleProc callback, void* clientData, uint32_t period);
  using UnregisterIdleProc = void (*)(ZVIdleProc callback, void* clientData);

  // Unless `runWhenBlocked`, no pass runs while the host says that idle work is blocked.
  ZolvaneIdleCycleProviderBase(
      const VELKRefcountPointer<AllocatorBase>& allocator, bool runWhenBlocked,
      RegisterIdleProc registerIdle, UnregisterIdleProc unregisterIdle, RefCountedMutexBase* mutex,
      const VELKSafeRefcountPointer<ConfigurableCycleProviderAnswerer>& answerer);
  ~ZolvaneIdleCycleProviderBase() override;

 private:
  static void IdleCallBackFunction(void* clientData);

  void StartCycles() override;
  void StopCycles(bool dying) override;

  const ZVIdleProc callback;
  const bool runWhenBlocked;
  const RegisterIdleProc registerIdle;
  const UnregisterIdleProc unregisterIdle;
};

// The provider over one pair of the host's idle entries.
template <const auto& registerEntry, const auto& unregisterEntry>
class IdleCycleProviderOver final
    : public VELKConstructedObject<IdleCycleProviderOver<registerEntry, unregisterEntry>>,
      public ZolvaneIdleCycleProviderBase {
 public:
  IdleCycleProviderOver(const VELKRefcountPointer<AllocatorBase>& allocator, bool runWhenBlocked,
                        RefCountedMutexBase* mutex,
                        const VELKSafeRefcountPointer<ConfigurableCycleProviderAnswerer>& answerer)
      : ZolvaneIdleCycleProviderBase(allocator, runWhenBlocked, Register, Unregister, mutex,
                                     answerer),
        allocator(allocator) {}

 private:
  static void Register(ZVIdleProc procedure, void* clientData, uint32_t period) {
    registerEntry(procedure, clientData, period);
  }
  static void Unregister(ZVIdleProc procedure, void* clientData) {
    unregisterEntry(procedure, clientData);
  }

  void DeleteThis() override { DestroyInAllocator(this, *allocator); }

  const VELKRefcountPointer<AllocatorBase> allocator;
};

using ZolvaneIdleCycleProvider =
    IdleCycleProviderOver<ZolvView_RegisterIdleProc, ZolvView_UnregisterIdleProc>;
using ZolvaneTransitionIdleCycleProvider =
    IdleCycleProviderOver<ZolvViewUserInterface_RegisterIdleProc,
                          ZolvViewUserInterface_UnregisterIdleProc>;
