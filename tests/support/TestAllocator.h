// An allocator for the foundation library's tests, which needs no host.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "foundation/velkexception.h"

// Lives on the stack or in a fixture, and fails the test when a block or a reference outlives it.
// `&allocator` converts to either smart pointer.
class TestAllocator final : public AllocatorBase {
 public:
  // A default answerer keeps its allocator until the process ends.
  static TestAllocator& Immortal() {
    static auto* const allocator = new TestAllocator;
    return *allocator;
  }

  ~TestAllocator() override {
    EXPECT_EQ(LiveBlocks(), 0U);
    EXPECT_EQ(references, 0U);
  }

  size_t LiveBlocks() const { return blocks.size(); }
  uint32_t References() const { return references; }

  // Makes the `nth` allocation from now fail, counting from 1, and no other. 0 makes none fail.
  // Answers what was left of the previous count.
  int FailAllocation(int nth) { return std::exchange(untilFailure, nth); }

  // Runs `attempt` with its first allocation failing, then with its second, and so on, and last
  // with none failing. Answers how many it made fail.
  template <typename Attempt>
  int FailEachAllocation(const Attempt& attempt) {
    for (int nth = 1;; ++nth) {
      FailAllocation(nth);
      attempt();
      if (FailAllocation(0) > 0) return nth - 1;
    }
  }

  uint32_t AddReference() const override { return ++references; }
  uint32_t ReleaseReference() const override { return --references; }

  void* GeneralAllocateMemory(uint32_t size, LifeTimeCode lifeTime) override {
    if (untilFailure > 0 && --untilFailure == 0) throw VELKMemoryException();
    void* block = std::memset(std::malloc(size), kRubbish, size);
    blocks[block] = size;
    sizes.push_back(size);
    lastLifeTime = lifeTime;
    return block;
  }

  void* GeneralAllocateMemory(uint32_t size) override {
    return GeneralAllocateMemory(size, LifeTimeCode::Ordinary);
  }

  // Both always move the block.
  void* ShrinkBlock(void* block, uint32_t newSize) override {
    return GrowBlock(block, newSize, newSize);
  }

  void* GrowBlock(void* block, uint32_t oldSize, uint32_t newSize) override {
    void* moved = std::memcpy(GeneralAllocateMemory(newSize), block, oldSize);
    GeneralDeAllocateMemory(block);
    return moved;
  }

  void GeneralDeAllocateMemory(void* block) override {
    if (block == nullptr) return;
    ASSERT_TRUE(blocks.contains(block)) << "a block was freed twice, or is another allocator's";
    explicit_bzero(block, blocks.extract(block).mapped());
    std::free(block);
  }

  std::vector<uint32_t> sizes;  // Of every block so far, in order.
  LifeTimeCode lastLifeTime = LifeTimeCode::Ordinary;

 private:
  static constexpr int kRubbish = 0xA5;

  std::map<void*, uint32_t> blocks;
  mutable uint32_t references = 0;
  int untilFailure = 0;
};
