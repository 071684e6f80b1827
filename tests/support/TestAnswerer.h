// A storage answerer with small nodes, so that a little data takes every path across them.
#pragma once

#include "foundation/velkmemstoragedefqa.h"
#include "support/TestAllocator.h"

// Lives on the stack or in a fixture, and fails the test when a reference outlives it.
class TestAnswerer final : public VELKMemStorageAllocatorQuestionAnswerer {
 public:
  TestAnswerer(TestAllocator& allocator, uint32_t maxNodeSize)
      : VELKMemStorageAllocatorQuestionAnswerer(&allocator, nullptr), maxNodeSize(maxNodeSize) {
    AddReference();
  }
  ~TestAnswerer() override { EXPECT_EQ(ReleaseReference(), 0U); }

  uint32_t GetMaxNodeSize() const override { return maxNodeSize; }

 private:
  void Suicide() override {}

  const uint32_t maxNodeSize;
};
