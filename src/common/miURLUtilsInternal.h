// What the files of miURLUtils share.
#pragma once

#include <string_view>

#include "common/HostOwners.h"
#include "common/miURLUtils.h"

inline constexpr std::string_view filePrefix = "file://";

bool StartsWithFolded(std::string_view text, std::string_view prefix);

// The two texts joined and terminated, on the host heap. Null when memory is short.
HostString WorkingCopy(std::string_view head, std::string_view tail = {});

// A caller's URL, freed of its DOS spelling and cracked. The parts point into the text.
struct WorkingUrl {
  HostString text;
  miUrlParts parts = {};

  YXFError Load(const char* url);
};
