// The search in the tables that map code points to bytes.
#pragma once

#include <algorithm>
#include <cstdint>

// Looks for `key` among `count` entries that are sorted by their member `codePoint`. Sets `index`
// to where the key is or would be inserted, and answers whether it is there.
template <typename Entry>
constexpr bool VELKBinarySearch(uint32_t key, const Entry* entries, uint32_t count,
                                uint32_t& index) {
  const Entry* found = std::partition_point(
      entries, entries + count, [key](const Entry& entry) { return entry.codePoint < key; });
  index = static_cast<uint32_t>(found - entries);
  return index < count && found->codePoint == key;
}
