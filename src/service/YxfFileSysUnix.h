// The file system "YXF_FileSystem", as the host sees it.
#pragma once

#include "zolvane/filesystem.h"

ZSFileSys mdGetYxfZSFileSys();
inline constexpr auto YXFGetEverythingFileSys = mdGetYxfZSFileSys;

// Lets the viewer handle its pending events.
ZSErrorCode YXFYield(ZSFileSysHandle file);

// The record's other procedures that do something. Reading raises when it fails.
ZSErrorCode YXFOpen(ZSPathName pathName, ZSFileMode mode, ZSFileSysHandle* file);
ZSErrorCode YXFClose(ZSFileSysHandle file);
int32_t YXFRead(void* buffer, uint32_t itemSize, uint32_t itemCount, ZSFileSysHandle file);
ZSErrorCode YXFReadAsync(ZSIORequest* request);
int32_t YXFWrite(const void* bytes, uint32_t itemSize, uint32_t itemCount, ZSFileSysHandle file,
                 ZSErrorCode* error);

// In no slot: a file has no flags, and its media type is the server's to tell.
inline uint32_t YXFGetFileFlags(ZSFileSysHandle) { return 0; }
inline const char* YXFDeduceMediaTypeFromName(const char*) { return nullptr; }
