// Cycle providers, which call their consumers again and again for as long as there are any.
#pragma once

#include "foundation/enumerablepointerregistry.h"

class CycleProviderBase;

class CycleProviderConsumer : public RefCountBase {
 public:
  // The provider is being destroyed; no reference to it may be taken.
  virtual void CycleProviderDead(CycleProviderBase* provider) = 0;
  // May register, unregister, release the provider and run the main loop, in which case it is
  // called again before it returns. Must neither throw nor raise.
  virtual void Cycles() = 0;
};

class CycleProviderBase : public SynchronizedRefCountObjectBase {
 public:
  using SynchronizedRefCountObjectBase::SynchronizedRefCountObjectBase;

  // When it throws, the consumer is not registered.
  virtual void RegisterForCycles(const VELKRefcountPointer<CycleProviderConsumer>& consumer,
                                 uint32_t period) = 0;
  virtual void UnRegisterForCycles(const VELKRefcountPointer<CycleProviderConsumer>& consumer) = 0;
  // Suspensions nest.
  virtual void Suspend(bool suspend) = 0;
};

// Decides how long a provider goes on cycling with nothing to do.
class ConfigurableCycleProviderAnswerer : public RefCountBase {
 public:
  // Answers whether to keep cycling.
  virtual bool NotifyWastingCycles(uint32_t wastedCount, bool suspended, bool noConsumers) = 0;
  virtual void NotifyCyclesNowRequired(bool resumed) = 0;
};

// Stops at the first wasted cycle. It lives inside its provider.
class ImmediateStopEmbeddableAnswerer final : public Uncounted<ConfigurableCycleProviderAnswerer>,
                                              private UnSynchronizedRefCountObjectBase {
 public:
  using Uncounted::AddReference;
  using Uncounted::ReleaseReference;

  bool NotifyWastingCycles(uint32_t, bool, bool) override { return false; }
  void NotifyCyclesNowRequired(bool) override {}

 private:
  void Suicide() override {}
};

// Calls every consumer at every pass, whatever its period. A subclass supplies the passes.
class ConfigurableCycleProvider : public CycleProviderBase {
 public:
  // Without an answerer it stops at the first pass that has nobody to call.
  ConfigurableCycleProvider(
      const VELKRefcountPointer<AllocatorBase>& allocator, RefCountedMutexBase* mutex,
      const VELKSafeRefcountPointer<ConfigurableCycleProviderAnswerer>& answerer);
  ~ConfigurableCycleProvider() override;

  void RegisterForCycles(const VELKRefcountPointer<CycleProviderConsumer>& consumer,
                         uint32_t period) override;
  void UnRegisterForCycles(const VELKRefcountPointer<CycleProviderConsumer>& consumer) override;
  void Suspend(bool suspend) override;

 protected:
  // Runs one pass. When it answers false the provider counts as stopped: the subclass ends its
  // calls and then calls `KillSelfIfNeeded`. A pass inside another always answers true.
  bool Cycles();
  // Destroys the provider if its last reference went during a pass, and answers whether it did.
  bool KillSelfIfNeeded();

  virtual void StartCycles() = 0;
  virtual void StopCycles(bool dying) = 0;
  virtual void DeleteThis() = 0;

 private:
  using Consumer = VELKSafeRefcountPointer<CycleProviderConsumer>;

  void Suicide() override;
  void EnsureStarted();
  bool MayCallConsumers() const { return suspensions == 0 && !killPending; }
  bool WantsMoreCycles();

  EnumerablePointerRegistry<Consumer> registry;
  bool inCycles = false;
  bool started = false;
  uint32_t suspensions = 0;
  ImmediateStopEmbeddableAnswerer defaultAnswerer;
  const VELKSafeRefcountPointer<ConfigurableCycleProviderAnswerer> answerer;
  uint32_t wastedCycles = 0;
  bool killPending = false;
};
