// A scratch buffer that stays inside the object while it is small.
#pragma once

#include <cassert>
#include <cstddef>

#include "foundation/velkallocator.h"

namespace LocalOrHeapBuffer_Private {

// The buffer is sized once.
struct NoReAllocPolicy {
  static bool MayResize(const void* buffer) { return buffer == nullptr; }
};

template <uint32_t localSize, typename ReAllocPolicy>
class LocalOrHeapBufferCommon {
 public:
  explicit LocalOrHeapBufferCommon(const VELKRefcountPointer<AllocatorBase>& allocator)
      : allocator(allocator) {}
  ~LocalOrHeapBufferCommon() {
    if (IsOnHeap()) allocator->GeneralDeAllocateMemory(buffer);
  }
  LocalOrHeapBufferCommon(const LocalOrHeapBufferCommon&) = delete;
  LocalOrHeapBufferCommon& operator=(const LocalOrHeapBufferCommon&) = delete;

  // Answers whether the buffer is on the heap.
  bool SetRequiredBufferSize(uint32_t size) {
    assert(ReAllocPolicy::MayResize(buffer));
    buffer = size > localSize
                 ? allocator->GeneralAllocateMemory(size, AllocatorBase::LifeTimeCode::LocalBuffer)
                 : local;
    requiredSize = size;
    return IsOnHeap();
  }

  // Null until it is sized.
  void* GetBuffer() const { return buffer; }

 private:
  bool IsOnHeap() const { return requiredSize > localSize; }

  alignas(std::max_align_t) std::byte local[localSize];
  void* buffer = nullptr;
  uint32_t requiredSize = 0;
  const VELKRefcountPointer<AllocatorBase> allocator;
};

}  // namespace LocalOrHeapBuffer_Private

inline constexpr uint32_t kLocalOrHeapThreshold = 300;

using LocalOrHeapBuffer =
    LocalOrHeapBuffer_Private::LocalOrHeapBufferCommon<kLocalOrHeapThreshold,
                                                       LocalOrHeapBuffer_Private::NoReAllocPolicy>;
