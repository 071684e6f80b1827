// Replacing a file in one step, as a save does: a reader finds the old file or the new one, whole,
// and the save changes nobody's access to it.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace host {

// Writes `bytes` to a new file in the folder of `path` and renames it over `path`. Before any byte
// is in it, the new file gets the old one's access list, its owner and group where this process may
// give them, and its permissions, with reading and writing added for the owner, who can then always
// read back what was saved. Where there was no file, the new one gets what the umask leaves.
// Answers why it failed, and then leaves the old file as it was.
std::error_code ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace host
