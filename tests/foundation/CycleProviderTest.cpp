/*
 * Registers consumers with the idle-time providers and drives them with `host::Tick`. Where a test
 * goes through the plain table, `Run` notes the name of each job called, so that one string shows
 * who was called and in what order. Jobs also register, unregister and even release the provider
 * from inside a pass. The last test covers the growth and enumeration of `DynamicArray`.
 */
#include <gmock/gmock.h>

#include <functional>

#include "foundation/velkhftcycleprovideradapter.h"
#include "foundation/velkzolvutils.h"
#include "foundation/zolvidlecycleprovider.h"
#include "host/Idle.h"
#include "support/Faults.h"
#include "support/PluginTest.h"
#include "support/TestAllocator.h"
#include "zolvane/userinterface.h"

namespace {

using testing::ElementsAre;

struct Consumer : Uncounted<CycleProviderConsumer> {
  void CycleProviderDead(CycleProviderBase*) override { ++deaths; }
  void Cycles() override { ++calls; }

  int calls = 0;
  int deaths = 0;
};

struct Answerer : Uncounted<ConfigurableCycleProviderAnswerer> {
  MOCK_METHOD(bool, NotifyWastingCycles, (uint32_t, bool, bool), (override));
  MOCK_METHOD(void, NotifyCyclesNowRequired, (bool), (override));
};

// A registration through the plain table. `first` runs inside its first call.
struct Job {
  char name;
  std::function<void()> first = nullptr;
  HFTCycleCookie cookie = nullptr;
};

class CycleProviderTest : public PluginTest {
 protected:
  // Once `adapter` goes out of scope, the reference taken by `acquire` is what keeps the adapter
  // and its provider alive, until `ReleaseTable` gives it back.
  CycleProviderTest() {
    const auto adapter = VELKHFTCycleProviderAdapter::Create(
        &allocator, ZolvaneIdleCycleProvider::Create(&allocator, true, nullptr, nullptr));
    table = adapter->getHFTCycleProvider();
    table->acquire(table);
  }
  ~CycleProviderTest() override {
    if (table != nullptr) ReleaseTable();
    EXPECT_EQ(IdleProcedures(), 0U);
  }

  // `first` is cleared before it runs, so a nested pass that calls the same job again does not
  // start it a second time.
  static void Run(void* data) {
    Job& job = *static_cast<Job*>(data);
    calls += job.name;
    if (const auto first = std::exchange(job.first, nullptr)) first();
  }

  void Start(Job& job) { job.cookie = table->registerForCycles(table, Run, &job, 284); }
  void Stop(Job& job) { table->unregisterForCycles(table, job.cookie); }
  void ReleaseTable() { table->release(table), table = nullptr; }
  size_t IdleProcedures() const { return host::IdleProcedureCount() - otherIdleProcedures; }

  // Nested passes call `host::Tick` directly, because this function would clear the names noted so
  // far.
  static std::string Tick() {
    calls.clear();
    host::Tick();
    return calls;
  }

  static inline std::string calls;
  // Counted before the constructor's body makes a provider, so that `IdleProcedures` leaves out
  // procedures that were there already.
  const size_t otherIdleProcedures = host::IdleProcedureCount();
  TestAllocator allocator;
  HFTCycleProvider* table;
  Job a{'a'}, b{'b'}, c{'c'};
};

TEST_F(CycleProviderTest, TakesIdleTimeOnlyWhileItHasConsumers) {
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(IdleProcedures(), 0U);
    Start(a), Start(b);
    EXPECT_EQ(IdleProcedures(), 1U);
    EXPECT_EQ(Tick(), "ab");
    Stop(a);
    b.first = [&] { Stop(b); };
    EXPECT_EQ(Tick(), "b");
  }
}

TEST_F(CycleProviderTest, ConsumersComeAndGoDuringAPass) {
  Job late[] = {{'w'}, {'x'}, {'y'}, {'z'}};
  a.first = [&] {
    Stop(a), Stop(b);
    for (Job& job : late) Start(job);
  };
  Start(a), Start(b), Start(c);
  // `b` is stopped before its turn and misses the pass, while the four late jobs, registered
  // during it, wait for the next.
  EXPECT_EQ(Tick(), "ac");
  EXPECT_EQ(Tick(), "cwxyz");
  Stop(c);
  for (Job& job : late) Stop(job);
}

TEST_F(CycleProviderTest, ANestedPassLeavesStoppingToTheOuterOne) {
  a.first = [&] {
    Stop(a);
    host::Tick();
    Start(b);
    EXPECT_EQ(IdleProcedures(), 1U);
    host::Tick();
    Stop(b);
    host::Tick();
  };
  Start(a);
  EXPECT_EQ(Tick(), "ab");
  EXPECT_EQ(IdleProcedures(), 0U);
}

// The outer pass calls `a`, whose nested pass calls `a` again and then `b`, hence "aab". The table
// is then released inside the pass, yet the idle procedure must last until the outer pass returns.
TEST_F(CycleProviderTest, DiesOnlyWhenTheOutermostPassEnds) {
  a.first = [&] {
    host::Tick();
    Stop(a), Stop(b);
    ReleaseTable();
    host::Tick();
    EXPECT_EQ(IdleProcedures(), 1U);
  };
  Start(a), Start(b);
  EXPECT_EQ(Tick(), "aab");
  EXPECT_EQ(allocator.LiveBlocks(), 0U);
}

TEST_F(CycleProviderTest, AProcedureThatRaisesDoesNotEndThePass) {
  a.cookie = table->registerForCycles(
      table, [](void*) { RaiseError(kErrGeneral); }, nullptr, 1);
  Start(b);
  EXPECT_EQ(Tick(), "b");
  Stop(a), Stop(b);
}

TEST_F(CycleProviderTest, AFailedRegistrationRaisesAndLeavesNothing) {
  for (const int nth : {1, 2}) {
    allocator.FailAllocation(nth);
    EXPECT_EQ(Guarded([&] { Start(a); }), kErrNoMemory);
  }
  const std::pair<ZSErrorCode, ZSErrorCode> cases[] = {
      {kErrGeneral, kErrGeneral}, {kErrBareNoMemory, kErrNoMemory}, {0x400A0004, kErrFileNoPath}};
  for (const auto& errors : cases) {
    const Raising fault(ZolvView_RegisterIdleProc, errors.first);
    EXPECT_EQ(Guarded([&] { Start(a); }), errors.second);
  }
  // Only "b" is heard, so none of the failed registrations of `a` was kept.
  Start(b);
  EXPECT_EQ(Tick(), "b");
  Stop(b);

  const Raising fault(Core_NewCallback, kErrGeneral);
  EXPECT_THROW(ZolvaneIdleCycleProvider::Create(&allocator, true, nullptr, nullptr),
               VELKZolvException);
}

TEST_F(CycleProviderTest, TheAnswererDecidesHowLongASuspendedProviderCycles) {
  Consumer consumer;
  testing::StrictMock<Answerer> answerer;
  const testing::InSequence sequence;
  EXPECT_CALL(answerer, NotifyCyclesNowRequired(false));
  EXPECT_CALL(answerer, NotifyWastingCycles(0, true, false)).WillOnce(testing::Return(true));
  EXPECT_CALL(answerer, NotifyWastingCycles(1, true, false)).WillOnce(testing::Return(false));
  EXPECT_CALL(answerer, NotifyCyclesNowRequired(true));
  EXPECT_CALL(answerer, NotifyWastingCycles(0, false, true)).WillOnce(testing::Return(false));

  const auto provider = ZolvaneIdleCycleProvider::Create(&allocator, true, nullptr, &answerer);
  provider->Suspend(false);  // Unbalanced, and ignored.
  provider->RegisterForCycles(&consumer, 1);
  // One suspension is still open, so both ticks are wasted: the answerer is asked with count 0 and
  // lets the provider go on, then with 1 and ends it, which takes the idle procedure away.
  provider->Suspend(true), provider->Suspend(true), provider->Suspend(false);
  Tick(), Tick();
  EXPECT_EQ(IdleProcedures(), 0U);
  provider->Suspend(false);
  Tick();
  provider->UnRegisterForCycles(&consumer);
  // With no consumer left the pass is wasted again, and the count starts over at 0.
  Tick();
  EXPECT_EQ(consumer.calls, 1);
}

TEST_F(CycleProviderTest, TheTransitionProviderUsesTheOtherTableAndCanBeBlocked) {
  const Raising wrongTable(ZolvView_RegisterIdleProc, kErrGeneral);
  Consumer consumer;
  {
    const auto provider =
        ZolvaneTransitionIdleCycleProvider::Create(&allocator, false, nullptr, nullptr);
    provider->RegisterForCycles(&consumer, 1);
    Tick();
    host::Replace(ZolvView_QueryIdleBlocked, []() -> ZSBool { return true; });
    Tick();
  }
  // The blocked second tick adds no call, and a provider that dies tells the consumer it still
  // has.
  EXPECT_EQ(consumer.calls, 1);
  EXPECT_EQ(consumer.deaths, 1);
}

TEST(DynamicArrayTest, GrowsInSteps) {
  TestAllocator allocator;
  DynamicArray<char> one(&allocator, 4, 4);
  for (const char item : {'a', 'b', 'c', 'd', 'e'}) one.Append(item);
  one.EnsureSpaceForAdditionalItems(8);
  EXPECT_THROW(one.EnsureSpaceForAdditionalItems(UINT32_MAX), VELKMemoryException);
  DynamicArray<char>(&allocator, 4, 4).EnsureSpaceForAdditionalItems(6);
  // The fifth item grows 4 by the step to 8. Room for 8 more than 5 items takes 13 plus the step,
  // 17. The second array goes straight to 6 + 4, so its first 4 were never allocated.
  EXPECT_THAT(allocator.sizes, ElementsAre(4, 8, 17, 10));

  struct : VELKEnumerableObjectItemHandler<char> {
    // Raises 'a' to 'b' and goes on, then 'b' to 'c' and stops, which leaves "bccde".
    bool HandleItem(char& item) override { return ++item != 'c'; }
    bool HandleConstItem(const char& item) override { return seen += item, true; }
    std::string seen;
  } handler;
  EXPECT_FALSE(one.EnumerateItems(handler));
  EXPECT_TRUE(one.ConstEnumerateItems(handler));
  EXPECT_EQ(handler.seen, "bccde");
}

}  // namespace
