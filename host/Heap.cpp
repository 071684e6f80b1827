/*
 * Allocates memory for plug-ins and records each object handed to them in a ledger, by address,
 * with its kind. `Track` adds a line, `RequireLive` aborts unless the address is there with the
 * right kind, and `Untrack` checks and removes it. `Leaks` sums up what is left. A countdown
 * shared by blocks and objects lets one chosen allocation fail.
 */
#include "host/Heap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>

#include "host/Tables.h"
#include "zolvane/support.h"

namespace host {
namespace {

constexpr std::string_view kBlock = "block";

// Fresh blocks hold this, so that code which expects zeros in them fails at once.
constexpr int kUninitialisedByte = 0xA5;

struct LedgerLine {
  std::string_view kind;
  bool mayStay;
};

// Never destroyed: what may stay is still reachable when a leak checker looks, after exit.
auto& gLedger = *new std::unordered_map<const void*, LedgerLine>;
// A count and not a flag, so that scopes can nest.
int gProcessLifetimeScopes = 0;
int gAllocationsUntilFailure = 0;

void* Reallocate(void* block, size_t size) {
  if (block == nullptr) return Allocate(size);
  RequireLive(kBlock, block);
  if (!MayAllocate()) return nullptr;

  // The line is taken out before the address can change, then put back under the new one, so kind
  // and `mayStay` survive. If `realloc` fails, the old block is still valid and its line returns
  // unchanged.
  auto line = gLedger.extract(block);
  void* moved = std::realloc(block, std::max<size_t>(size, 1));
  if (moved != nullptr) line.key() = moved;
  gLedger.insert(std::move(line));
  return moved;
}

}  // namespace

void Track(std::string_view kind, const void* object) {
  gLedger[object] = {kind, gProcessLifetimeScopes > 0};
}

void RequireLive(std::string_view kind, const void* object) {
  const auto line = gLedger.find(object);
  if (line == gLedger.end() || line->second.kind != kind) {
    Fatal("a plug-in used or freed a " + std::string(kind) + " that is not live");
  }
}

void Untrack(std::string_view kind, const void* object) {
  RequireLive(kind, object);
  gLedger.erase(object);
}

std::string Leaks() {
  // A sorted map, so the kinds come in the same order on each run.
  std::map<std::string_view, int> counts;
  for (const auto& [object, line] : gLedger) {
    if (!line.mayStay) ++counts[line.kind];
  }
  std::string leaks;
  for (const auto& [kind, count] : counts) {
    if (!leaks.empty()) leaks += ", ";
    leaks.append(std::to_string(count)).append(" ").append(kind);
  }
  return leaks;
}

ProcessLifetime::ProcessLifetime() { ++gProcessLifetimeScopes; }
ProcessLifetime::~ProcessLifetime() { --gProcessLifetimeScopes; }

void FailAllocation(int nth) { gAllocationsUntilFailure = nth; }

bool AllocationFailureIsPending() { return gAllocationsUntilFailure > 0; }

// After `FailAllocation(2)` the first call counts down to 1 and answers true, and the second
// reaches 0 and answers false. From then on 0 means that nothing fails.
bool MayAllocate() { return gAllocationsUntilFailure == 0 || --gAllocationsUntilFailure > 0; }

void* Allocate(size_t size) {
  if (!MayAllocate()) return nullptr;
  // At least one byte, because `malloc(0)` may answer null, which would look like a failure.
  void* block = std::malloc(std::max<size_t>(size, 1));
  if (block == nullptr) return nullptr;
  Track(kBlock, std::memset(block, kUninitialisedByte, size));
  return block;
}

char* CopyToHeap(std::string_view bytes) {
  auto* copy = static_cast<char*>(Allocate(bytes.size() + 1));
  if (copy != nullptr) *std::ranges::copy(bytes, copy).out = '\0';
  return copy;
}

char* CopyToHeapOrRaise(std::string_view bytes) {
  char* copy = CopyToHeap(bytes);
  if (copy == nullptr) throw Raised{kErrNoMemory};
  return copy;
}

void Free(void* block) {
  if (block == nullptr) return;
  Untrack(kBlock, block);
  std::free(block);
}

void ProvideHeap() {
  Provide(ZolvSupport_AllocateMemory, Allocate);
  Provide(ZolvSupport_ReallocateMemory, Reallocate);
  Provide(ZolvSupport_FreeMemory, Free);
}

}  // namespace host
