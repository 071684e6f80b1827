// A growable array of words in the host heap. It does not own what its items point to, and it
// raises `kErrBareNoMemory` when it cannot be made or resized.
#pragma once

#include <cstdint>

using Array = struct _ArrayRec*;
using ArrayItem = void*;

// Answers the index, from 0 to the count, at which a new item belongs.
using ArrayPositionProc = int16_t (*)(Array array, ArrayItem item);

// Answers `kArrayOutOfOrder` exactly when `first` must come after `second`.
using ArrayCompareProc = int32_t (*)(void* clientData, ArrayItem first, ArrayItem second);
inline constexpr int32_t kArrayOutOfOrder = -1;

struct _ArrayRec {
  int16_t count;
  int16_t capacity;
  ArrayPositionProc position;
  ArrayItem* items;
};

// Without a `position`, new items go at the end.
Array ArrayNew(ArrayPositionProc position);
void ArrayDelete(Array array);

int16_t ArrayGetCount(Array array);
// The index of the first such item, or -1.
int16_t ArrayGetItemIndex(Array array, ArrayItem item);
// Answers the item's index. The 16-bit capacity leaves room for 32759 items.
int16_t ArrayAddItem(Array array, ArrayItem item);

// The index must be below the count.
ArrayItem ArrayGetItem(Array array, int16_t index);
void ArrayDeleteItem(Array array, int16_t index);

// Equal items may change places.
void ArraySort(Array array, ArrayCompareProc compare, void* clientData);

// Both sort in ascending order.
int32_t ArrayCompareStrings(void* clientData, ArrayItem first, ArrayItem second);
int32_t ArrayCompareUnsignedLongs(void* clientData, ArrayItem first, ArrayItem second);
