// The preferences: preferences.ini in the user's folder, with a group for each section. The file is
// read on first use, and only when it is a regular file. One that cannot be read gives the defaults
// and one warning, and is never overwritten: the first save keeps it beside the new one, under its
// name with .damaged or, when that is taken, .damaged.1, .2 and so on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

int32_t PreferenceInt(const char* section, const char* key, int32_t fallback);
std::optional<std::string> PreferenceString(const char* section, const char* key);

// The file could not read back a section that is empty or holds brackets or a control byte, nor a
// key that is empty, holds '=', a line end or brackets (but for an empty pair at its end), begins
// with '#', or begins or ends with white space. Such a name raises `kErrBadArgument` and changes
// nothing. So does "Encoding" with any value but UTF-8 in the file's first section, where it names
// the encoding of the whole file.
void SetPreferenceInt(const char* section, const char* key, int32_t value);
// Null removes the key.
void SetPreferenceString(const char* section, const char* key, const char* value);

// Replaces the file in one step, if anything was set, with a new one that has the old one's access
// list, owner and group (as far as the process may give them) and permissions, but that its owner
// may always read and write it, and that gives a group other than the old one's no rights; a file
// that was not there is made as programs make files. Where preferences.ini is a link, the file that
// it names is the one replaced, or made, and the link stays. Only a regular file is replaced: where
// anything else has its name, the save changes nothing. Answers why when it cannot, and nothing
// when it has.
[[nodiscard]] std::optional<std::string> SavePreferences();

void ProvidePreferences();

}  // namespace host
