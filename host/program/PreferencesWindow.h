// netrova-host --preferences.
#pragma once

namespace program {

// Shows the plug-in's panel until the user confirms or cancels. False when the preferences could
// not be written, which has then been said. Any other failure throws.
[[nodiscard]] bool EditPreferences();

}  // namespace program
