// The "ZolvSupport" table: the host heap, table servers, path names, files and streams.
#pragma once

#include "zolvane/entry.h"
#include "zolvane/filesystem.h"
#include "zolvane/geometry.h"

using HFTServer = struct _t_HFTServerRec*;
using HFTProvideProc = HFT (*)(HFTServer server, uint32_t requestedVersion, void* data);
using HFTDestroyProc = void (*)(HFTServer server, void* data);

inline constexpr uint32_t kUnknownTableVersion = 0xFFFFFFFF;

using ZSPlatformForm = struct _t_ZSPlatformFormRec*;

// Answers the number of bytes that it gave or took.
using ZSStmReadProc = int32_t (*)(char* buffer, int32_t count, void* data);
using ZSStmWriteProc = int32_t (*)(const char* bytes, int32_t count, void* data);
using ZSStmDestroyProc = void (*)(void* data);

struct ZSProcStmHandler {
  uint32_t size;
  ZSStmReadProc read;
  ZSStmDestroyProc destroy;
  ZSProc reserved[3];
};
ZOLV_ASSERT_SIZE(ZSProcStmHandler, 24);

ZOLV_DECLARE_TABLE(ZolvSupport);

// The heap. Allocation answers null when memory is short, and never raises.
inline constexpr ZolvSupportEntry<1, void*(size_t size)> ZolvSupport_AllocateMemory;
inline constexpr ZolvSupportEntry<2, void*(void* block, size_t size)> ZolvSupport_ReallocateMemory;
// Ignores null.
inline constexpr ZolvSupportEntry<3, void(void* block)> ZolvSupport_FreeMemory;

// Tables that a plug-in serves. Making a server or a table answers null when it fails.
inline constexpr ZolvSupportEntry<4, HFTServer(const char* name, HFTProvideProc provide,
                                               HFTDestroyProc destroy, void* data)>
    ZolvSupport_NewTableServer;
inline constexpr ZolvSupportEntry<5, HFT(HFTServer server, int32_t entryCount)>
    ZolvSupport_NewFunctionTable;
inline constexpr ZolvSupportEntry<6, void(HFT table, int32_t selector, ZSProc callback,
                                          uint32_t flags)>
    ZolvSupport_ReplaceTableEntry;
// Ignores null.
inline constexpr ZolvSupportEntry<7, void(HFT table)> ZolvSupport_DestroyFunctionTable;
inline constexpr ZolvSupportEntry<8, uint32_t(HFT table)> ZolvSupport_GetFunctionTableVersion;

// Path names. Each one that an entry answers is the caller's to release, and null when there is
// none. The default file system knows the kinds "Cstring" and "DIPath", whose specification is the
// path's text, and "FolderPathNameWithZSText", whose specification is a folder's path name and
// whose `detail` is the `ZSText` of a name in that folder.
inline constexpr ZolvSupportEntry<9, ZSFileSys()> ZolvSupport_GetDefaultFileSystem;
inline constexpr ZolvSupportEntry<10, ZSPathName(ZSFileSys fileSys, ZSAtom kind,
                                                 const void* specification, const void* detail)>
    ZolvSupport_CreatePathName;
inline constexpr ZolvSupportEntry<11, ZSPathName(ZSFileSys fileSys, ZSPathName path)>
    ZolvSupport_CopyPathName;
inline constexpr ZolvSupportEntry<12, void(ZSFileSys fileSys, ZSPathName path)>
    ZolvSupport_ReleasePathName;
// A fresh name, at which the default file system has made an empty file.
inline constexpr ZolvSupportEntry<13, ZSPathName(ZSFileSys fileSys, ZSPathName sibling)>
    ZolvSupport_GetTempPathName;
// The path's text, or null.
inline constexpr ZolvSupportEntry<14,
                                  char*(ZSFileSys fileSys, ZSPathName path, ZSPathName relativeTo)>
    ZolvSupport_PathToString;

// Path names of the default file system only.
inline constexpr ZolvSupportEntry<15, ZSPathName(ZSPathName path)> ZolvSupport_GetParentPath;
inline constexpr ZolvSupportEntry<16, ZSErrorCode(ZSPathName path, ZSText name)>
    ZolvSupport_GetPathLeafName;
// The form, and the text taken from it, last as long as the path name.
inline constexpr ZolvSupportEntry<17,
                                  ZSErrorCode(ZSPathName path, ZSAtom kind, ZSPlatformForm* form)>
    ZolvSupport_PathToPlatformForm;
inline constexpr ZolvSupportEntry<18, const char*(ZSPlatformForm form)>
    ZolvSupport_PlatformFormToCString;
// Fails when the folder is already there.
inline constexpr ZolvSupportEntry<19, ZSErrorCode(ZSPathName path, ZSBool withParents)>
    ZolvSupport_CreateFolder;
inline constexpr ZolvSupportEntry<20, ZSErrorCode(ZSPathName path)> ZolvSupport_RemoveFolder;
inline constexpr ZolvSupportEntry<21, ZSErrorCode(ZSPathName path)> ZolvSupport_RemoveFile;

// Files.
inline constexpr ZolvSupportEntry<22, ZSErrorCode(ZSFileSys fileSys, ZSPathName path,
                                                  ZSFileMode mode, ZSFile* file)>
    ZolvSupport_OpenFile;
inline constexpr ZolvSupportEntry<23, ZSErrorCode(ZSFile file)> ZolvSupport_CloseFile;
// Answers what the file system does: the number of bytes read, which is below 1 at the end.
inline constexpr ZolvSupportEntry<24, int32_t(ZSFile file, void* buffer, int32_t count)>
    ZolvSupport_ReadFile;
// Fills in the request's file and hands it to the file system. When the answer is an error, the
// done procedure is not called.
inline constexpr ZolvSupportEntry<25, ZSErrorCode(ZSFile file, ZSIORequest* request)>
    ZolvSupport_ReadFileAsync;
inline constexpr ZolvSupportEntry<26, int32_t(ZSFile file, const void* bytes, int32_t count)>
    ZolvSupport_WriteFile;
inline constexpr ZolvSupportEntry<27, void(ZSFile file, int32_t position)>
    ZolvSupport_SetFilePosition;
inline constexpr ZolvSupportEntry<28, ZSFileSys(ZSFile file)> ZolvSupport_GetFileSystemOfFile;
inline constexpr ZolvSupportEntry<29, ZSPathName(ZSFile file)> ZolvSupport_AcquireFilePathName;
// False for a null file. Never raises.
inline constexpr ZolvSupportEntry<30,
                                  ZSBool(ZSFile file, ZSFileSys* fileSys, ZSFileSysHandle* handle)>
    ZolvSupport_GetFileSysHandle;

// Streams. A memory stream reads the caller's bytes in place, and closing a procedure stream calls
// its destroy procedure, if it has one.
inline constexpr ZolvSupportEntry<31, ZSStm(const char* bytes, uint32_t count)>
    ZolvSupport_OpenMemoryReadStream;
inline constexpr ZolvSupportEntry<32, ZSStm(const ZSProcStmHandler* handler, void* data)>
    ZolvSupport_OpenProcReadStream;
inline constexpr ZolvSupportEntry<33,
                                  ZSStm(ZSStmWriteProc write, ZSStmDestroyProc destroy, void* data)>
    ZolvSupport_OpenProcWriteStream;
// Both answer a number of items.
inline constexpr ZolvSupportEntry<34, int32_t(char* buffer, int32_t itemSize, int32_t itemCount,
                                              ZSStm stream)>
    ZolvSupport_ReadStream;
inline constexpr ZolvSupportEntry<35, int32_t(const char* bytes, int32_t itemSize,
                                              int32_t itemCount, ZSStm stream)>
    ZolvSupport_WriteStream;
inline constexpr ZolvSupportEntry<36, void(ZSStm stream)> ZolvSupport_CloseStream;

// Rounds to `decimals` places, drops trailing zeros, and cuts the text to fit `size` bytes.
inline constexpr ZolvSupportEntry<37,
                                  void(ZSFixed value, char* buffer, size_t size, int16_t decimals)>
    ZolvSupport_FixedToDecimalText;
// The smallest upright rectangle that holds the transformed one.
inline constexpr ZolvSupportEntry<38, void(ZSFixedRect* result, const ZSFixedMatrix* matrix,
                                           const ZSFixedRect* rect)>
    ZolvSupport_TransformFixedRect;
