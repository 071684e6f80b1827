#include "foundation/cfgcycleprovider.h"

ConfigurableCycleProvider::ConfigurableCycleProvider(
    const VELKRefcountPointer<AllocatorBase>& allocator, RefCountedMutexBase* mutex,
    const VELKSafeRefcountPointer<ConfigurableCycleProviderAnswerer>& answerer)
    : CycleProviderBase(mutex),
      registry(allocator),
      answerer(answerer ? answerer.get() : &defaultAnswerer) {}

ConfigurableCycleProvider::~ConfigurableCycleProvider() {
  const auto tell = [](const Consumer& consumer, void* provider) {
    consumer->CycleProviderDead(static_cast<ConfigurableCycleProvider*>(provider));
    return true;
  };
  registry.EnumPointers(tell, this);
}

void ConfigurableCycleProvider::RegisterForCycles(
    const VELKRefcountPointer<CycleProviderConsumer>& consumer, uint32_t /*period*/) {
  registry.RegisterPointer(consumer);
  if (suspensions > 0) return;
  try {
    EnsureStarted();
  } catch (...) {
    registry.UnRegisterPointer(consumer);
    throw;
  }
  if (registry.LiveCount() == 1) answerer->NotifyCyclesNowRequired(false);
}

void ConfigurableCycleProvider::UnRegisterForCycles(
    const VELKRefcountPointer<CycleProviderConsumer>& consumer) {
  registry.UnRegisterPointer(consumer);
}

void ConfigurableCycleProvider::Suspend(bool suspend) {
  if (suspend) {
    ++suspensions;
  } else if (suspensions > 0 && --suspensions == 0 && registry.LiveCount() > 0) {
    EnsureStarted();
    answerer->NotifyCyclesNowRequired(true);
  }
}

bool ConfigurableCycleProvider::Cycles() {
  const auto call = [](const Consumer& consumer, void* provider) {
    consumer->Cycles();
    return static_cast<ConfigurableCycleProvider*>(provider)->MayCallConsumers();
  };
  const bool nested = std::exchange(inCycles, true);
  if (MayCallConsumers()) registry.EnumPointers(call, this);
  // The outer pass still uses the provider, so stopping and dying are left to it.
  if (nested) return true;
  inCycles = false;

  if (WantsMoreCycles()) return true;
  started = false;
  return false;
}

bool ConfigurableCycleProvider::WantsMoreCycles() {
  if (killPending) return false;
  const bool noConsumers = registry.LiveCount() == 0;
  if (noConsumers || suspensions > 0) {
    return answerer->NotifyWastingCycles(wastedCycles++, suspensions > 0, noConsumers);
  }
  wastedCycles = 0;
  return true;
}

void ConfigurableCycleProvider::EnsureStarted() {
  if (started) return;
  StartCycles();
  started = true;
}

void ConfigurableCycleProvider::Suicide() {
  killPending = true;
  if (!inCycles) KillSelfIfNeeded();
}

bool ConfigurableCycleProvider::KillSelfIfNeeded() {
  if (!killPending) return false;
  if (started) StopCycles(true);
  started = false;
  DeleteThis();
  return true;
}
