/*
 * Checks what callers may rely on in memory from the host: that failure is an exception and not
 * null, that reference-counted objects can be freed by the last pointer to them, and that small
 * scratch buffers need no allocation. `FailAllocation` provokes the failures, and counts of live
 * blocks show what is still held.
 */
#include "foundation/localorheapbuffer.h"
#include "foundation/zolvaneallocator.h"
#include "support/PluginTest.h"
#include "support/TestAllocator.h"

namespace {

using AllocatorTest = PluginTest;

// A link of a chain, which lives in an allocator.
struct Link final : VELKConstructedObject<Link>, SynchronizedRefCountObjectBase {
  Link(const VELKRefcountPointer<AllocatorBase>& allocator,
       const VELKSafeRefcountPointer<Link>& next)
      : SynchronizedRefCountObjectBase(true), allocator(allocator), next(next) {}

  // After its first line the object is gone, so nothing here may touch a member any more. The
  // exception must not get out of `ReleaseReference`, which still answers 0 in the test below.
  void Suicide() override {
    DestroyInAllocator(this, *allocator);
    throw VELKRuntimeException();
  }

  const VELKRefcountPointer<AllocatorBase> allocator;
  VELKSafeRefcountPointer<Link> next;
};

TEST_F(AllocatorTest, TheHostHeapNeverAnswersNull) {
  const VELKRefcountPointer<AllocatorBase> allocator = new ZolvaneAllocator;
  auto* block = static_cast<char*>(allocator->GeneralAllocateMemory(0));
  *block = 'x';
  host::FailAllocation(1);
  EXPECT_THROW(allocator->GeneralAllocateMemory(8), VELKMemoryException);
  host::FailAllocation(1);
  // A growth that fails must leave the old block whole, since the next line grows it again.
  EXPECT_THROW(allocator->GrowBlock(block, 1, 100), VELKMemoryException);
  block = static_cast<char*>(allocator->ShrinkBlock(allocator->GrowBlock(block, 1, 100), 0));
  EXPECT_EQ(*block, 'x');
  allocator->GeneralDeAllocateMemory(block);
  allocator->GeneralDeAllocateMemory(nullptr);
}

TEST_F(AllocatorTest, AnObjectMayHoldItsAllocatorsLastReferenceAndFailWhileItDies) {
  Link* link = nullptr;
  {
    const auto held = Link::Create(new ZolvaneAllocator, nullptr);
    link = held.get();
    // This second reference keeps the link alive when `held` goes.
    EXPECT_EQ(link->AddReference(), 2U);
    EXPECT_EQ(link->GetMutex(), nullptr);
  }
  EXPECT_EQ(host::Leaks(), "1 block");
  EXPECT_EQ(link->ReleaseReference(), 0U);
}

TEST_F(AllocatorTest, APointerMayBeAssignedWhatOnlyItKeepsAlive) {
  TestAllocator allocator;
  VELKSafeRefcountPointer<Link> head = Link::Create(&allocator, Link::Create(&allocator, nullptr));
  head = head.get();
  EXPECT_EQ(allocator.LiveBlocks(), 2U);
  // The pointer assigned lies inside the link that the assignment frees, so it has to be read and
  // referenced before the old link is released.
  head = head->next;
  EXPECT_EQ(allocator.LiveBlocks(), 1U);
  head = head->next;
  EXPECT_FALSE(head);
}

TEST_F(AllocatorTest, AScratchBufferLeavesTheObjectOnlyAbove300Bytes) {
  TestAllocator allocator;
  for (const uint32_t size : {0, 300, 301}) {
    LocalOrHeapBuffer buffer(&allocator);
    EXPECT_EQ(buffer.SetRequiredBufferSize(size), size > 300);
    EXPECT_EQ(allocator.LiveBlocks(), size > 300 ? 1U : 0U);
    std::memset(buffer.GetBuffer(), 0xFF, size);
  }
  EXPECT_EQ(allocator.lastLifeTime, AllocatorBase::LifeTimeCode::LocalBuffer);

  LocalOrHeapBuffer unsized(&allocator);
  allocator.FailAllocation(1);
  EXPECT_THROW(unsized.SetRequiredBufferSize(301), VELKMemoryException);
  EXPECT_EQ(unsized.GetBuffer(), nullptr);
}

}  // namespace
