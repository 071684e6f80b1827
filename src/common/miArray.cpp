#include "common/miArray.h"

#include <algorithm>

#include "common/Guard.h"
#include "common/miUtils.h"
#include "zolvane/support.h"

namespace {

constexpr int kCapacityStep = 8;

// Grows the slots, or shrinks them once half are spare. Only growing raises: when the smaller
// block cannot be had, the larger one still holds every item.
void FitSlots(Array array, int count) {
  const int wanted = count / kCapacityStep * kCapacityStep + kCapacityStep;
  if (wanted <= array->capacity && wanted > array->capacity / 2) return;
  if (wanted > INT16_MAX) RaiseError(kErrBareNoMemory);
  const size_t size = wanted * sizeof(ArrayItem);
  void* items = wanted > array->capacity ? ZSSureRealloc(array->items, size)
                                         : ZolvSupport_ReallocateMemory(array->items, size);
  if (items == nullptr) return;
  array->items = static_cast<ArrayItem*>(items);
  array->capacity = static_cast<int16_t>(wanted);
}

// One pass of a Shell sort: orders each chain of items that are `gap` apart.
void SortChains(Array array, int gap, ArrayCompareProc compare, void* clientData) {
  ArrayItem* items = array->items;
  for (int first = array->count - gap - 1; first >= 0; --first) {
    ArrayItem moving = items[first];
    int next = first + gap;
    while (next < array->count && compare(clientData, moving, items[next]) == kArrayOutOfOrder) {
      items[next - gap] = items[next];
      next += gap;
    }
    items[next - gap] = moving;
  }
}

// The gaps fall by a factor of 2.2.
int NextGap(int gap) { return gap <= 4 ? 1 : (5 * gap - 1) / 11; }

template <typename T>
int32_t Ascending(T first, T second) {
  if (first > second) return kArrayOutOfOrder;
  return first < second ? 1 : 0;
}

}  // namespace

Array ArrayNew(ArrayPositionProc position) {
  auto* array = static_cast<Array>(ZSSureCalloc(1, sizeof(_ArrayRec)));
  array->position = position;
  return array;
}

void ArrayDelete(Array array) {
  ZSIfNotNullFree(array->items);
  ZSIfNotNullFree(array);
}

int16_t ArrayGetCount(Array array) { return array->count; }

int16_t ArrayGetItemIndex(Array array, ArrayItem item) {
  for (int16_t index = 0; index < array->count; ++index) {
    if (array->items[index] == item) return index;
  }
  return -1;
}

int16_t ArrayAddItem(Array array, ArrayItem item) {
  const int16_t wanted = array->position != nullptr ? array->position(array, item) : array->count;
  const int16_t index = std::clamp<int16_t>(wanted, 0, array->count);
  FitSlots(array, array->count + 1);
  ArrayItem* end = array->items + array->count;
  std::copy_backward(array->items + index, end, end + 1);
  array->items[index] = item;
  ++array->count;
  return index;
}

ArrayItem ArrayGetItem(Array array, int16_t index) { return array->items[index]; }

void ArrayDeleteItem(Array array, int16_t index) {
  std::copy(array->items + index + 1, array->items + array->count, array->items + index);
  --array->count;
  FitSlots(array, array->count);
}

void ArraySort(Array array, ArrayCompareProc compare, void* clientData) {
  for (int gap = array->count; gap > 1;) {
    gap = NextGap(gap);
    SortChains(array, gap, compare, clientData);
  }
}

int32_t ArrayCompareStrings(void* /*clientData*/, ArrayItem first, ArrayItem second) {
  return Ascending(miStrcmp(static_cast<const char*>(first), static_cast<const char*>(second)), 0);
}

int32_t ArrayCompareUnsignedLongs(void* /*clientData*/, ArrayItem first, ArrayItem second) {
  return Ascending(reinterpret_cast<uintptr_t>(first), reinterpret_cast<uintptr_t>(second));
}
