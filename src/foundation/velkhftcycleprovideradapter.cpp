#include "foundation/velkhftcycleprovideradapter.h"

#include "foundation/velkzolvutils.h"

// One registration. Its address is the cookie, which holds a reference.
class VELKHFTCycleProviderAdapter::CyclesConsumer final
    : public VELKConstructedObject<CyclesConsumer>,
      public CycleProviderConsumer,
      public UnSynchronizedRefCountObjectBase {
 public:
  CyclesConsumer(const VELKRefcountPointer<AllocatorBase>& allocator, HFTCycleProc procedure,
                 void* clientData)
      : allocator(allocator), procedure(procedure), clientData(clientData) {}

  uint32_t AddReference() const override {
    return UnSynchronizedRefCountObjectBase::AddReference();
  }
  uint32_t ReleaseReference() const override {
    return UnSynchronizedRefCountObjectBase::ReleaseReference();
  }

  void CycleProviderDead(CycleProviderBase*) override {}

  // A jump out of the procedure would leave the provider in the middle of its pass for ever.
  void Cycles() override {
    IgnoringErrors([&] { procedure(clientData); });
  }

 private:
  void Suicide() override { DestroyInAllocator(this, *allocator); }

  const VELKRefcountPointer<AllocatorBase> allocator;
  const HFTCycleProc procedure;
  void* const clientData;
};

VELKHFTCycleProviderAdapter::VELKHFTCycleProviderAdapter(
    const VELKSafeRefcountPointer<AllocatorBase>& allocator,
    const VELKSafeRefcountPointer<CycleProviderBase>& provider)
    : table{Aquire, Release, RegisterForCycles, UnRegisterForCycles, this},
      provider(provider),
      allocator(allocator) {}

VELKHFTCycleProviderAdapter& VELKHFTCycleProviderAdapter::OwnerOf(HFTCycleProvider* table) {
  return *static_cast<VELKHFTCycleProviderAdapter*>(table->owner);
}

void VELKHFTCycleProviderAdapter::Aquire(HFTCycleProvider* table) { OwnerOf(table).AddReference(); }

void VELKHFTCycleProviderAdapter::Release(HFTCycleProvider* table) {
  OwnerOf(table).ReleaseReference();
}

HFTCycleCookie VELKHFTCycleProviderAdapter::RegisterForCycles(HFTCycleProvider* table,
                                                              HFTCycleProc procedure,
                                                              void* clientData, uint32_t period) {
  ZSErrorCode error = kErrNone;
  try {
    return OwnerOf(table).RegisterForCycles(procedure, clientData, period);
  } catch (...) {
    error = CurrentExceptionToZolvError();
  }
  RaiseError(error);
}

void VELKHFTCycleProviderAdapter::UnRegisterForCycles(HFTCycleProvider* table,
                                                      HFTCycleCookie cookie) {
  OwnerOf(table).UnRegisterForCycles(cookie);
}

HFTCycleCookie VELKHFTCycleProviderAdapter::RegisterForCycles(HFTCycleProc procedure,
                                                              void* clientData, uint32_t period) {
  const auto consumer = CyclesConsumer::Create(allocator.get(), procedure, clientData);
  provider->RegisterForCycles(consumer, period);
  consumer->AddReference();
  return reinterpret_cast<HFTCycleCookie>(consumer.get());
}

void VELKHFTCycleProviderAdapter::UnRegisterForCycles(HFTCycleCookie cookie) {
  auto* consumer = reinterpret_cast<CyclesConsumer*>(cookie);
  provider->UnRegisterForCycles(consumer);
  consumer->ReleaseReference();
}
