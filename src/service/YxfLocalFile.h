// A regular file of the local file system, found by its name and held by what was found.
//
// Finding a file opens nothing, so a FIFO cannot block the lookup and no device driver sees it.
// Whatever becomes of the name afterwards, `SameFile()` names the file that was found, for as long
// as the object lives.
#pragma once

#include <string>

class YxfLocalFile {
 public:
  enum class Found { RegularFile, SomethingElse, Nothing };

  // `name` is terminated.
  explicit YxfLocalFile(const char* name);
  ~YxfLocalFile();
  YxfLocalFile(const YxfLocalFile&) = delete;
  YxfLocalFile& operator=(const YxfLocalFile&) = delete;

  // Something else is a FIFO, a device, a socket or a folder, which is let go at once.
  Found What() const { return found; }
  // Why nothing was found, as `errno` told it.
  int LookupError() const { return lookupError; }
  // Another name of the regular file that was found; empty for anything else.
  std::string SameFile() const;

 private:
  int descriptor;
  Found found = Found::RegularFile;
  int lookupError = 0;
};
