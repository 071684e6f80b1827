// The host heap, and the ledger of everything that the stand-in has handed to plug-ins.
//
// The ledger makes the stand-in strict: using or freeing an object that is not live aborts, and
// what was never given back can be listed. An object's kind is its type's `kKind`.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "host/Frames.h"

namespace host {

void Track(std::string_view kind, const void* object);
void RequireLive(std::string_view kind, const void* object);
void Untrack(std::string_view kind, const void* object);

// Such as "2 block, 1 text"; empty when everything has been given back.
std::string Leaks();

// What is handed out while one of these is alive may stay until the process ends.
class ProcessLifetime {
 public:
  ProcessLifetime();
  ~ProcessLifetime();
  ProcessLifetime(const ProcessLifetime&) = delete;
  ProcessLifetime& operator=(const ProcessLifetime&) = delete;
};

// Makes the `nth` allocation from now fail, counting from 1, and no other. 0 makes none fail.
void FailAllocation(int nth);
// Whether that allocation is still to come.
bool AllocationFailureIsPending();
// Counts one allocation; false when it is the one to fail.
bool MayAllocate();

// Blocks for a plug-in to free. Null when the allocation fails.
void* Allocate(size_t size);
char* CopyToHeap(std::string_view bytes);  // Adds a terminator.
void Free(void* block);

char* CopyToHeapOrRaise(std::string_view bytes);

// A new object in the ledger; null when the allocation fails.
template <typename T, typename... Arguments>
T* NewOrNull(Arguments&&... arguments) {
  if (!MayAllocate()) return nullptr;
  T* object = new T{std::forward<Arguments>(arguments)...};
  Track(T::kKind, object);
  return object;
}

// The same, but failure raises.
template <typename T, typename... Arguments>
T* New(Arguments&&... arguments) {
  T* object = NewOrNull<T>(std::forward<Arguments>(arguments)...);
  if (object == nullptr) throw Raised{kErrNoMemory};
  return object;
}

// The object behind a handle that a plug-in passed in.
template <typename T>
T& Live(T* object) {
  RequireLive(T::kKind, object);
  return *object;
}

template <typename T>
void Delete(T* object) {
  Untrack(T::kKind, object);
  delete object;
}

void ProvideHeap();

}  // namespace host
