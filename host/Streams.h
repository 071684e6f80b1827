// Streams over memory and over a plug-in's procedures.
#pragma once

#include <string>

#include "zolvane/types.h"

namespace host {

// A read stream that keeps its own bytes, for a plug-in to close.
ZSStm NewReadStream(std::string bytes);

void ProvideStreams();

}  // namespace host
