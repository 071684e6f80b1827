#include "host/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string_view>
#include <system_error>

#include "host/FileReplacement.h"
#include "host/Folders.h"
#include "host/GlibOwners.h"
#include "host/Heap.h"
#include "host/Tables.h"
#include "zolvane/userinterface.h"

namespace host {
namespace {

// As many links as the system follows in one path.
constexpr int kMostLinks = 40;
// What one read of the file takes at most.
constexpr size_t kReadPiece = 16 * 1024;

bool gChanged = false;
// The number of the first name that may keep a file which could not be read, until it is kept.
std::optional<int> gDamaged;

std::filesystem::path PreferencesPath() { return UserFolder() / "preferences.ini"; }

// The file that preferences.ini names once its links are followed, which need not exist. A save
// replaces this one, so that a link stays a link and what it names keeps getting the changes. A
// relative link is read from its own folder, as the system reads it. Sets `error` when a name on
// the way cannot be looked up, or when links go round.
std::filesystem::path SavedPath(std::error_code& error) {
  std::filesystem::path path = PreferencesPath();
  for (int links = 0; links <= kMostLinks; ++links) {
    const std::filesystem::path target = read_symlink(path, error);
    // Not a link, or nothing: the file is here, or is to be made here.
    if (error == std::errc::invalid_argument || error == std::errc::no_such_file_or_directory) {
      error.clear();
      return path;
    }
    if (error) return {};
    path = path.parent_path() / target;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return {};
}

// Beside the saved file: its name with .damaged, then .damaged.1, .2 and so on.
std::filesystem::path DamagedPath(const std::filesystem::path& saved, int number) {
  std::filesystem::path path = saved;
  path += ".damaged";
  if (number > 0) path += "." + std::to_string(number);
  return path;
}

int FirstFreeDamagedNumber(const std::filesystem::path& saved) {
  int number = 0;
  std::error_code unknown;  // Then the save finds out.
  while (exists(symlink_status(DamagedPath(saved, number), unknown))) ++number;
  return number;
}

// A link cannot replace a file, so no kept file is ever overwritten, not even by a race.
std::optional<std::string> KeepDamaged(const FileReplacement& replacement,
                                       const std::filesystem::path& saved) {
  for (int number = *gDamaged;; ++number) {
    const std::filesystem::path kept = DamagedPath(saved, number);
    const std::error_code error = replacement.KeepAs(kept.filename());
    if (error == std::errc::file_exists) continue;
    if (error && error != std::errc::no_such_file_or_directory) {
      return "cannot keep the damaged preferences as " + kept.native() + ": " + error.message();
    }
    gDamaged.reset();
    return std::nullopt;
  }
}

void SetFileError(GError** failure, int error) {
  g_set_error_literal(failure, G_FILE_ERROR, g_file_error_from_errno(error), g_strerror(error));
}

// Appends to `text` what is left to read, and answers 0, or the error that stopped the reading.
int ReadAll(int descriptor, std::string& text) {
  std::array<char, kReadPiece> piece;
  for (;;) {
    const ssize_t count = read(descriptor, piece.data(), piece.size());
    if (count == 0) return 0;
    if (count > 0) text.append(piece.data(), static_cast<size_t>(count));
    if (count < 0 && errno != EINTR) return errno;
  }
}

// Reads the file that `path` leads to, when it is a regular one. Opening it waits for nothing, so a
// FIFO in its place cannot hold the program until some writer comes, and what is judged and read is
// what was opened, whatever the name leads to by then.
bool LoadRegularFile(GKeyFile* file, const std::filesystem::path& path, GError** failure) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    SetFileError(failure, errno);
    return false;
  }
  struct stat status = {};
  const bool isRegular = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
  std::string text;
  const int error = isRegular ? ReadAll(descriptor, text) : 0;
  close(descriptor);
  if (!isRegular) {
    g_set_error_literal(failure, G_FILE_ERROR, G_FILE_ERROR_FAILED, "it is not a regular file");
    return false;
  }
  if (error != 0) {
    SetFileError(failure, error);
    return false;
  }
  return g_key_file_load_from_data(file, text.data(), text.size(), G_KEY_FILE_KEEP_COMMENTS,
                                   failure);
}

// In one line, which names where the first save keeps the file, if it can. Anything but a regular
// file in its place makes every save fail, and is left to the user, as is a file that cannot be
// looked up.
void WarnUnreadable(const char* reason) {
  std::string warning = "netrova-host: warning: " + PreferencesPath().native() +
                        " cannot be read: " + reason + "; using the default preferences";
  std::error_code error;
  const std::filesystem::path saved = SavedPath(error);
  if (!error && is_regular_file(saved, error)) {
    gDamaged = FirstFreeDamagedNumber(saved);
    warning += ", and the first save keeps the file as " + DamagedPath(saved, *gDamaged).native();
  }
  std::cerr << warning << '\n';
}

GKeyFile* LoadPreferences() {
  GKeyFile* file = g_key_file_new();
  GError* failure = nullptr;
  if (LoadRegularFile(file, PreferencesPath(), &failure)) return file;
  const GlibError error(failure);
  g_key_file_free(file);  // It holds whatever came before the damage.
  if (g_error_matches(error.get(), G_FILE_ERROR, G_FILE_ERROR_NOENT)) return g_key_file_new();
  WarnUnreadable(error->message);
  return g_key_file_new();
}

std::string CannotSave(const std::filesystem::path& path, std::error_code error) {
  return "cannot save the preferences as " + path.native() + ": " + error.message();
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

// What a line loses at either end when it is read.
bool IsTrimmed(char byte) {
  return std::string_view(" \t\n\f\r").find(byte) != std::string_view::npos;
}

// A group's name is all of a line between its brackets, and GLib takes no control byte in it.
bool FileCanHoldGroup(const char* section) {
  const std::string_view name = section != nullptr ? section : "";
  return !name.empty() && std::ranges::none_of(name, [](char byte) {
    return g_ascii_iscntrl(byte) || byte == '[' || byte == ']';
  });
}

// A key is what comes before the first '=' of its line, without the white space around it, and a
// line that begins with '#' is a comment. Brackets name a translation, which a start in another
// locale drops; only an empty pair at the end reads back in every locale.
bool FileCanHoldKey(const char* key) {
  std::string_view name = key != nullptr ? key : "";
  if (name.empty() || name.front() == '#' || IsTrimmed(name.front()) || IsTrimmed(name.back()) ||
      name.find_first_of("=\n") != std::string_view::npos) {
    return false;
  }
  if (name.ends_with("[]")) {
    name.remove_suffix(2);
    if (name.empty() || name.back() == ' ') return false;
  }
  return name.find_first_of("[]") == std::string_view::npos;
}

// The first group's "Encoding" names the file's encoding, and one that is not UTF-8 makes the whole
// file unreadable.
bool NamesAnotherEncoding(const char* section, const char* key, const char* stored) {
  if (std::strcmp(key, "Encoding") != 0 || g_ascii_strcasecmp(stored, "UTF-8") == 0) return false;
  const GlibString first(g_key_file_get_start_group(Preferences()));
  return first == nullptr || std::strcmp(first.get(), section) == 0;
}

// Raises, and changes nothing, when the file could not read the value back at the next start.
void Store(const char* section, const char* key, const char* stored) {
  if (!FileCanHoldGroup(section) || !FileCanHoldKey(key) ||
      NamesAnotherEncoding(section, key, stored)) {
    throw Raised{kErrBadArgument};
  }
  gChanged = true;
  g_key_file_set_value(Preferences(), section, key, stored);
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
  Store(section, key, std::to_string(value).c_str());
}

void SetPreferenceString(const char* section, const char* key, const char* value) {
  if (value == nullptr) {
    gChanged = true;
    g_key_file_remove_key(Preferences(), section, key, nullptr);
    return;
  }
  const GlibString encoded(
      g_uri_escape_string(value, G_URI_RESERVED_CHARS_GENERIC_DELIMITERS, true));
  Store(section, key, encoded.get());
}

std::optional<std::string> SavePreferences() {
  if (!std::exchange(gChanged, false)) return std::nullopt;
  CreateUserFolder();
  std::error_code error;
  const std::filesystem::path saved = SavedPath(error);
  if (error) return CannotSave(PreferencesPath(), error);
  FileReplacement replacement(saved);
  if (replacement.Failure()) return CannotSave(saved, replacement.Failure());
  if (gDamaged) {
    if (auto failure = KeepDamaged(replacement, saved)) return failure;
  }
  gsize length = 0;
  const GlibString text(g_key_file_to_data(Preferences(), &length, nullptr));
  error = replacement.Replace({text.get(), length});
  if (!error) return std::nullopt;
  return CannotSave(saved, error);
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
