// Texts that change hands between a client and the service, through the host heap.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "zolvane/support.h"

namespace client {

// A copy for the service to free; null when memory is short.
inline char* GiveText(std::string_view text) {
  auto* copy = static_cast<char*>(ZolvSupport_AllocateMemory(text.size() + 1));
  if (copy != nullptr) *std::ranges::copy(text, copy).out = '\0';
  return copy;
}

// Frees a text that the service answered, which may be null.
inline std::optional<std::string> TakeText(char* text) {
  if (text == nullptr) return std::nullopt;
  const std::unique_ptr<char, decltype(ZolvSupport_FreeMemory)> owner(text);
  return text;
}

}  // namespace client
