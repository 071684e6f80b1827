// What the files of miURLUtils share.
#pragma once

#include <string_view>

#include "common/HostOwners.h"
#include "common/miURLUtils.h"

inline constexpr std::string_view filePrefix = "file://";

// The scheme that a URL names, as it is written, also where cracking reads the URL as relative.
// Empty when it names none.
std::string_view WrittenScheme(std::string_view url);

// The two texts joined and terminated, on the host heap. Null when memory is short.
HostString WorkingCopy(std::string_view head, std::string_view tail = {});

// A caller's URL, freed of its DOS spelling and cracked. The parts point into the text.
struct WorkingUrl {
  HostString text;
  miUrlParts parts = {};

  YXFError Load(const char* url);
};
