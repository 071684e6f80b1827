// The URLs that a file has met, as one block that other plug-ins read.
#pragma once

#include <string>

#include "netrova/netrova.h"
#include "service/DataHandlers.h"

// The block is a `YXFRedirectList` followed by the texts that it points to. It never moves, so its
// size is fixed when it is made.
class RedirectList {
 public:
  RedirectList() = default;
  // When memory is short there is no block, and nothing is ever added.
  explicit RedirectList(std::string_view url);

  // Adds the URL that a Location header names, if there is room for it.
  void AddLocation(const char* baseUrl, const std::string& location);

  const YXFRedirectList* Block() const { return redirectBlock.get(); }

 private:
  static constexpr size_t redirectMax = kYXFMaxRedirectEntries;

  void Add(std::string_view url);

  std::unique_ptr<YXFRedirectList, ProcessHeapDeleter> redirectBlock;
  char* redirectText = nullptr;
  size_t redirectCount = 0;
  size_t redirectTextUsed = 0;
  size_t redirectTextCapacity = 0;
};
