// Loading a plug-in and taking it through its life.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "zolvane/plugin.h"

namespace host {

// What went wrong, or nothing.
using Failure = std::optional<std::string>;

[[nodiscard]] Failure LoadPlugin(const std::filesystem::path& module);

// For a plug-in that is already in memory: everything from its entry to its init callback.
[[nodiscard]] Failure StartPlugin(ZSModule module, PIMainProc entry);

// Announces the end, calls each term callback and has the served tables destroyed. Modules stay
// loaded.
void TerminatePlugins();

void ProvidePlugins();

}  // namespace host
