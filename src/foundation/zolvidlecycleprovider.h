// Cycle providers that run on the host's idle time.
#pragma once

#include "foundation/cfgcycleprovider.h"
#include "zolvane/view.h"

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

// Uses the idle entries of the "ZolvView" table.
class ZolvaneIdleCycleProvider final : public VELKConstructedObject<ZolvaneIdleCycleProvider>,
                                       public ZolvaneIdleCycleProviderBase {
 public:
  ZolvaneIdleCycleProvider(
      const VELKRefcountPointer<AllocatorBase>& allocator, bool runWhenBlocked,
      RefCountedMutexBase* mutex,
      const VELKSafeRefcountPointer<ConfigurableCycleProviderAnswerer>& answerer);

 private:
  void DeleteThis() override { DestroyInAllocator(this, *allocator); }

  const VELKRefcountPointer<AllocatorBase> allocator;
};

// Uses those of the "ZolvViewUserInterface" table.
class ZolvaneTransitionIdleCycleProvider final
    : public VELKConstructedObject<ZolvaneTransitionIdleCycleProvider>,
      public ZolvaneIdleCycleProviderBase {
 public:
  ZolvaneTransitionIdleCycleProvider(
      const VELKRefcountPointer<AllocatorBase>& allocator, bool runWhenBlocked,
      RefCountedMutexBase* mutex,
      const VELKSafeRefcountPointer<ConfigurableCycleProviderAnswerer>& answerer);

 private:
  void DeleteThis() override { DestroyInAllocator(this, *allocator); }

  const VELKRefcountPointer<AllocatorBase> allocator;
};
