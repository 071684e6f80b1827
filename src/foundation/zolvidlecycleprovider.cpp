#include "foundation/zolvidlecycleprovider.h"

#include "common/PIMain.h"
#include "foundation/velkzolvutils.h"

namespace {

constexpr uint32_t kIdlePeriod = 17;  // Sixtieths of a second.

}  // namespace

ZolvaneIdleCycleProviderBase::ZolvaneIdleCycleProviderBase(
    const VELKRefcountPointer<AllocatorBase>& allocator, bool runWhenBlocked,
    RegisterIdleProc registerIdle, UnregisterIdleProc unregisterIdle, RefCountedMutexBase* mutex,
    const VELKSafeRefcountPointer<ConfigurableCycleProviderAnswerer>& answerer)
    : ConfigurableCycleProvider(allocator, mutex, answerer),
      callback(CallHost([] { return NewCallback(IdleCallBackFunction); })),
      runWhenBlocked(runWhenBlocked),
      registerIdle(registerIdle),
      unregisterIdle(unregisterIdle) {}

ZolvaneIdleCycleProviderBase::~ZolvaneIdleCycleProviderBase() { DestroyCallback(callback); }

void ZolvaneIdleCycleProviderBase::StartCycles() {
  CallHost([&] { registerIdle(callback, this, kIdlePeriod); });
}

void ZolvaneIdleCycleProviderBase::StopCycles(bool /*dying*/) {
  CallHost([&] { unregisterIdle(callback, this); });
}

void ZolvaneIdleCycleProviderBase::IdleCallBackFunction(void* clientData) {
  auto* provider = static_cast<ZolvaneIdleCycleProviderBase*>(clientData);
  if (!provider->runWhenBlocked && ZolvView_QueryIdleBlocked()) return;
  if (provider->Cycles()) return;
  IgnoringErrors([&] { provider->unregisterIdle(provider->callback, provider); });
  provider->KillSelfIfNeeded();
}
