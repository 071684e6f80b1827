// Ways to make the host fail.
#pragma once

#include "host/Heap.h"
#include "host/Tables.h"

// While it is alive, an entry of the host raises `error`:
//
//   const Raising fault(ZSExtra_NewText, kErrNoMemory);
template <typename Entry, typename Procedure = typename Entry::Procedure>
class Raising;

template <typename Entry, typename Result, typename... Arguments>
class Raising<Entry, Result (*)(Arguments...)> {
 public:
  Raising(Entry entry, ZSErrorCode code) : original(host::Replace(entry, Raise)) { error = code; }
  ~Raising() { host::Replace(Entry(), original); }
  Raising(const Raising&) = delete;
  Raising& operator=(const Raising&) = delete;

 private:
  static Result Raise(Arguments...) { throw host::Raised{error}; }

  static inline ZSErrorCode error;
  typename Entry::Procedure original;
};

template <typename Entry>
Raising(Entry, ZSErrorCode) -> Raising<Entry>;

// Runs `attempt` with its first host allocation failing, then with its second, and so on, and last
// with none failing. Answers how many it made fail.
template <typename Attempt>
int FailEachAllocation(const Attempt& attempt) {
  for (int nth = 1;; ++nth) {
    host::FailAllocation(nth);
    attempt();
    if (!host::AllocationFailureIsPending()) continue;
    host::FailAllocation(0);
    return nth - 1;
  }
}
