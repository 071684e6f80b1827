// The default file system: the machine's own files.
#pragma once

#include <filesystem>

#include "zolvane/filesystem.h"

namespace host {

ZSFileSys LocalFileSystem();

// A path name for a plug-in to release; null when the allocation fails.
ZSPathName NewLocalPath(const std::filesystem::path& path);
const std::filesystem::path& LocalPathOf(ZSPathName path);

void ProvideLocalFileSystem();

}  // namespace host
