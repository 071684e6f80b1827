#include "host/Preferences.h"

#include <iostream>
#include <system_error>

#include "host/Folders.h"
#include "host/GlibOwners.h"
#include "host/Heap.h"
#include "host/Tables.h"
#include "zolvane/userinterface.h"

namespace host {
namespace {

bool gChanged = false;
// The number of the first name that may keep a file which could not be read, until it is kept.
std::optional<int> gDamaged;

std::filesystem::path PreferencesPath() { return UserFolder() / "preferences.ini"; }

// preferences.ini.damaged, then preferences.ini.damaged.1, .2 and so on.
std::filesystem::path DamagedPath(int number) {
  std::filesystem::path path = PreferencesPath();
  path += ".damaged";
  if (number > 0) path += "." + std::to_string(number);
  return path;
}

int FirstFreeDamagedNumber() {
  int number = 0;
  while (exists(symlink_status(DamagedPath(number)))) ++number;
  return number;
}

// A link cannot replace a file, so no kept file is ever overwritten, not even by a race.
std::optional<std::string> KeepDamaged() {
  for (int number = *gDamaged;; ++number) {
    std::error_code error;
    create_hard_link(PreferencesPath(), DamagedPath(number), error);
    if (error == std::errc::file_exists) continue;
    if (error && error != std::errc::no_such_file_or_directory) {
      return "cannot keep the damaged preferences as " + DamagedPath(number).native() + ": " +
             error.message();
    }
    gDamaged.reset();
    return std::nullopt;
  }
}

GKeyFile* LoadPreferences() {
  GKeyFile* file = g_key_file_new();
  GError* failure = nullptr;
  if (g_key_file_load_from_file(file, PreferencesPath().c_str(), G_KEY_FILE_KEEP_COMMENTS,
                                &failure)) {
    return file;
  }
  const GlibError error(failure);
  g_key_file_free(file);  // It holds whatever came before the damage.
  if (g_error_matches(error.get(), G_FILE_ERROR, G_FILE_ERROR_NOENT)) return g_key_file_new();

  std::cerr << "netrova-host: warning: " << PreferencesPath().native()
            << " cannot be read: " << error->message << "; using the default preferences";
  // A folder in its place makes every save fail, and is left to the user.
  if (!is_directory(PreferencesPath())) {
    gDamaged = FirstFreeDamagedNumber();
    std::cerr << ", and the first save keeps the file as " << DamagedPath(*gDamaged).native();
  }
  std::cerr << '\n';
  return g_key_file_new();
}

GKeyFile* Preferences() {
  static GKeyFile* const file = LoadPreferences();
  return file;
}

// A plug-in may ask at every open, and for a missing group GLib translates an error message even
// when nobody takes the error.
bool HasKey(const char* section, const char* key) {
  return g_key_file_has_group(Preferences(), section) &&
         g_key_file_has_key(Preferences(), section, key, nullptr);
}

}  // namespace

int32_t PreferenceInt(const char* section, const char* key, int32_t fallback) {
  if (!HasKey(section, key)) return fallback;
  GError* failure = nullptr;
  const int32_t value = g_key_file_get_integer(Preferences(), section, key, &failure);
  const GlibError error(failure);
  return error ? fallback : value;
}

// Strings are stored percent-encoded, because a key file holds only UTF-8 and a plug-in's string
// may hold any bytes.
std::optional<std::string> PreferenceString(const char* section, const char* key) {
  if (!HasKey(section, key)) return std::nullopt;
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

std::optional<std::string> SavePreferences() {
  if (!std::exchange(gChanged, false)) return std::nullopt;
  CreateUserFolder();
  if (gDamaged) {
    if (auto failure = KeepDamaged()) return failure;
  }
  GError* failure = nullptr;
  if (g_key_file_save_to_file(Preferences(), PreferencesPath().c_str(), &failure)) {
    return std::nullopt;
  }
  const GlibError error(failure);
  return std::string("cannot save the preferences: ") + error->message;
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
