/*
 * Answers plug-ins' questions about where files live, as a local path name and a status. A scope
 * picks the user's or the application's folder, and `HandOver` packs the path into the results.
 * The kind of folder asked for is ignored.
 */
#include "host/Folders.h"

#include <glib.h>
#include <sys/stat.h>

#include "host/LocalFileSystem.h"
#include "host/Tables.h"
#include "zolvane/view.h"

namespace host {
namespace {

std::filesystem::path FolderOf(ZVFolderScope scope) {
  return scope == ZVFolderScope::User ? UserFolder() : ApplicationFolder();
}

bool Exists(const std::filesystem::path& path) {
  return g_file_test(path.c_str(), G_FILE_TEST_EXISTS);
}

ZVPathStatus HandOver(const std::filesystem::path& path, bool exists, ZSFileSys* fileSys,
                      ZSPathName* name) {
  *fileSys = LocalFileSystem();
  *name = NewLocalPath(path);
  // A missing file still yields its path name, so only a failed allocation counts as failure and
  // leaves null in `name`.
  if (*name == nullptr) return ZVPathStatus::Failed;
  return exists ? ZVPathStatus::Found : ZVPathStatus::Missing;
}

ZVPathStatus GetAppFolderPath(ZVFolderScope scope, ZVFolder, ZSBool create, ZSFileSys* fileSys,
                              ZSPathName* path) {
  // A running application need not look for its own folder.
  const bool exists =
      scope == ZVFolderScope::Application || (create ? CreateUserFolder() : Exists(UserFolder()));
  return HandOver(FolderOf(scope), exists, fileSys, path);
}

ZVPathStatus GetAppFilePath(ZVFolderScope scope, ZVFolder, const char* name, ZSFileSys* fileSys,
                            ZSPathName* path) {
  // The folder is not created here, so before `CreateUserFolder` has run a user file is simply
  // reported missing.
  const std::filesystem::path file = FolderOf(scope) / name;
  return HandOver(file, Exists(file), fileSys, path);
}

}  // namespace

std::filesystem::path UserFolder() {
  return std::filesystem::path(g_get_user_config_dir()) / "netrova-host";
}

bool CreateUserFolder() { return g_mkdir_with_parents(UserFolder().c_str(), S_IRWXU) == 0; }

std::filesystem::path ProgramFolder() {
  // Read once and kept for later calls. `read_symlink` throws when the link cannot be read.
  static const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  return folder;
}

std::filesystem::path ApplicationFolder() {
  const char* installed = g_getenv("ZOLV_INSTALL_DIR");
  // An empty variable counts as unset.
  return installed != nullptr && *installed != '\0' ? installed : ProgramFolder();
}

void ProvideFolders() {
  Provide(ZolvView_GetAppFolderPath, GetAppFolderPath);
  Provide(ZolvView_GetAppFilePath, GetAppFilePath);
}

}  // namespace host
