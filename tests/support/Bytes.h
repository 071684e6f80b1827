// Between the tests' standard strings and the foundation library's unsigned bytes and counts.
#pragma once

#include <cstdint>

inline const unsigned char* Bytes(const char* text) {
  return reinterpret_cast<const unsigned char*>(text);
}

uint32_t SizeOf(const auto& container) { return static_cast<uint32_t>(container.size()); }

// For compares of which only the sign is promised.
inline int Sign(int order) { return (order > 0) - (order < 0); }
