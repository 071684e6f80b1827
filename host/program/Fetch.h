// The small client inside netrova-host.
#pragma once

#include "host/program/Options.h"

namespace program {

// Runs one transfer through the started service. Anything but a complete answer below 400 throws
// an exception whose text is meant for the user.
void Fetch(const Options& options);

}  // namespace program
