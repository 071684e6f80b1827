// The preferences: preferences.ini in the user's folder, with a group for each section. The file is
// read on first use. A damaged one gives the defaults and one warning.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

int32_t PreferenceInt(const char* section, const char* key, int32_t fallback);
std::optional<std::string> PreferenceString(const char* section, const char* key);

void SetPreferenceInt(const char* section, const char* key, int32_t value);
// Null removes the key.
void SetPreferenceString(const char* section, const char* key, const char* value);

// Replaces the file in one step, if anything was set. Says why and answers false when it cannot.
bool SavePreferences();

void ProvidePreferences();

}  // namespace host
