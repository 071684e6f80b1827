// An owner of a path name, and the path names of temporary files. Host errors become exceptions.
#pragma once

#include "zolvane/types.h"

// Both fields are null in an empty holder.
class SmartZSPathName {
 public:
  SmartZSPathName() = default;
  // Takes over the path, also when it throws. A null file system is the default one.
  SmartZSPathName(ZSFileSys pathsFileSys, ZSPathName ownedPath);
  SmartZSPathName(const SmartZSPathName& other);
  SmartZSPathName(SmartZSPathName&& other) noexcept { Swap(other); }
  SmartZSPathName& operator=(const SmartZSPathName& other);
  ~SmartZSPathName();

  ZSFileSys GetFileSys() const { return fileSys; }
  ZSPathName GetPathName() const { return path; }

  // Takes over the path like the constructor, and releases the old one.
  void Assign(ZSFileSys pathsFileSys, ZSPathName ownedPath);
  // Leaves the holder empty and the path to the caller.
  void ReleaseOwnership();
  void Swap(SmartZSPathName& other) noexcept;

  static ZSFileSys GetDefaultZSFileSys();
  // Never null.
  static ZSPathName CopyZSPathName(ZSFileSys fileSys, ZSPathName path);
  static void ReleaseZSPathNameNoThrow(ZSFileSys fileSys, ZSPathName path) noexcept;

 private:
  ZSFileSys fileSys = nullptr;
  ZSPathName path = nullptr;
};

// A fresh name on the file system, or on the default one for null.
SmartZSPathName GetSmartZSPathnameForTempFile(ZSFileSys fileSys);
// A fresh name on the default file system. Unless `extension` is null, it follows after a dot.
SmartZSPathName GetSmartZSPathnameForLocalTempFile(const char* extension);
