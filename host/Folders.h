// Where the stand-in keeps its files.
#pragma once

#include <filesystem>

namespace host {

// $XDG_CONFIG_HOME/netrova-host, which need not exist yet.
std::filesystem::path UserFolder();
// Makes it, for the user's eyes only. True when it is there afterwards.
bool CreateUserFolder();

// The folder of the running program.
std::filesystem::path ProgramFolder();
// $ZOLV_INSTALL_DIR, or else the program's folder.
std::filesystem::path ApplicationFolder();

void ProvideFolders();

}  // namespace host
