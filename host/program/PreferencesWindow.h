// netrova-host --preferences.
#pragma once

#include "host/Plugins.h"

namespace program {

// Shows the plug-in's panel until the user confirms and the preferences are written, or cancels.
// A save that fails is shown over the panel, which stays open; when the user then cancels, the
// answer is why that save failed. Any other failure throws.
[[nodiscard]] host::Failure EditPreferences();

}  // namespace program
