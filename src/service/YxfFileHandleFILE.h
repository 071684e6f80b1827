// A file: URL, which is read through the host's default file system.
#pragma once

#include "common/HostOwners.h"
#include "service/YxfFileHandle.h"

class YXFFileHandleFILE final : public YXFFileHandle {
 public:
  YXFFileHandleFILE(_t_YXFPathName& path, ZSFileMode mode) : YXFFileHandle(path, mode, Verb::Get) {}

  // Tries the URL's path as it stands, in the host's encoding, and unescaped once more. A name in
  // which unescaping made a "/", "." or ".." segment is missing; one that names a FIFO, a device,
  // a socket or a folder cannot be opened, even when it named a regular file a moment before.
  ZSErrorCode OpenLocalFile();

 private:
  // How one spelling of the name fared. A refused name is not respelled: decoding it further would
  // keep the separator, dot segment or kind of file that was refused.
  struct Attempt {
    ZSErrorCode error;
    bool isRefused;
  };
  Attempt OpenByName(std::string_view name);

  ReadResult Fetch(void* buffer, int32_t count) override;
  ZSErrorCode FetchAsync(ZSIORequest* request) override;

  HostPathName hostPath;
  HostFile hostFile;
};
