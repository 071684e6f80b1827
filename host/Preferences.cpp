#include "host/Preferences.h"

#include <iostream>

#include "host/Folders.h"
#include "host/GlibOwners.h"
#include "host/Heap.h"
#include "host/Tables.h"
#include "zolvane/userinterface.h"

namespace host {
namespace {

bool gChanged = false;

std::filesystem::path PreferencesPath() { return UserFolder() / "preferences.ini"; }

GKeyFile* LoadPreferences() {
  GKeyFile* file = g_key_file_new();
  GError* failure = nullptr;
  if (g_key_file_load_from_file(file, PreferencesPath().c_str(), G_KEY_FILE_KEEP_COMMENTS,
                                &failure)) {
    return file;
  }
  const GlibError error(failure);
  if (!g_error_matches(error.get(), G_FILE_ERROR, G_FILE_ERROR_NOENT)) {
    std::cerr << "netrova-host: warning: " << PreferencesPath().native()
              << " cannot be read; using the default preferences\n";
  }
  g_key_file_free(file);  // It holds whatever came before the damage.
  return g_key_file_new();
}

GKeyFile* Preferences() {
  static GKeyFile* const file = LoadPreferences();
  return file;
}

}  // namespace

int32_t PreferenceInt(const char* section, const char* key, int32_t fallback) {
  GError* failure = nullptr;
  const int32_t value = g_key_file_get_integer(Preferences(), section, key, &failure);
  const GlibError error(failure);
  return error ? fallback : value;
}

// Strings are stored percent-encoded, because a key file holds only UTF-8 and a plug-in's string
// may hold any bytes.
std::optional<std::string> PreferenceString(const char* section, const char* key) {
  const GlibString stored(g_key_file_get_value(Preferences(), section, key, nullptr));
  if (!stored) return std::nullopt;
  const GlibString decoded(g_uri_unescape_string(stored.get(), nullptr));
  return decoded ? decoded.get() : stored.get();
}

void SetPreferenceInt(const char* section, const char* key, int32_t value) {
  gChanged = true;
  g_key_file_set_integer(Preferences(), section, key, value);
}

void SetPreferenceString(const char* section, const char* key, const char* value) {
  gChanged = true;
  if (value == nullptr) {
    g_key_file_remove_key(Preferences(), section, key, nullptr);
    return;
  }
  const GlibString encoded(
      g_uri_escape_string(value, G_URI_RESERVED_CHARS_GENERIC_DELIMITERS, true));
  g_key_file_set_value(Preferences(), section, key, encoded.get());
}

bool SavePreferences() {
  if (!std::exchange(gChanged, false)) return true;
  CreateUserFolder();
  GError* failure = nullptr;
  if (g_key_file_save_to_file(Preferences(), PreferencesPath().c_str(), &failure)) return true;
  const GlibError error(failure);
  std::cerr << "netrova-host: cannot save the preferences: " << error->message << '\n';
  return false;
}

void ProvidePreferences() {
  Provide(ZolvView_GetPrefInt, PreferenceInt);
  Provide(ZolvView_GetPrefString, [](const char* section, const char* key) {
    const auto value = PreferenceString(section, key);
    return value ? CopyToHeapOrRaise(*value) : nullptr;
  });
  Provide(ZolvViewUserInterface_SetPrefInt, SetPreferenceInt);
  Provide(ZolvViewUserInterface_SetPrefString, SetPreferenceString);
}

}  // namespace host
