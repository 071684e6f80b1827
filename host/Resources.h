// A plug-in's resources and string tables, read through libResFetch.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "zolvane/quenlark.h"

namespace host {

// The stand-in keeps the resource access of one plug-in.
QKPluginRef PluginRef();

// Both look in the plug-in's current resource access. A null name matches any, and a key begins
// with "$$$".
std::optional<std::string_view> FindResource(QKPluginRef plugin, const char* type, int32_t id,
                                             const char* name = nullptr);
std::optional<std::u16string> FindText(QKPluginRef plugin, std::string_view key);

void ProvideResources();

}  // namespace host
