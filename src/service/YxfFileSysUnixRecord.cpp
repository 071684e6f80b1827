// The file system's record, and its procedures for what a URL does not have: a position, a size, a
// name, a volume.
#include "netrova/netrova.h"
#include "service/YxfFileSysUnix.h"
#include "service/YxfFileSysUnixPathName.h"
#include "zolvane/core.h"

namespace {

// Answers success without doing anything, as the other one-line procedures here that return
// kErrNone do, so a host that flushes or seeks simply carries on.
ZSErrorCode YXFFlush(ZSFileSysHandle) { return kErrNone; }
ZSErrorCode YXFSetPos(ZSFileSysHandle, uint32_t) { return kErrNone; }
ZSErrorCode YXFGetPos(ZSFileSysHandle, uint32_t*) { return kErrNone; }
ZSErrorCode YXFSetEOF(ZSFileSysHandle, uint32_t) { return kErrNone; }
ZSErrorCode YXFRemove(ZSPathName) { return kErrNone; }
ZSErrorCode YXFRename(ZSFileSysHandle, ZSPathName, ZSPathName) { return kErrNone; }
ZSBool YXFIsSameFile(ZSFileSysHandle, ZSPathName, ZSPathName) { return true; }
ZSErrorCode YXFGetName(ZSPathName, char*, int32_t) { return kErrNone; }
// Hands back the caller's own path name and not a new one; its refCount is not raised.
ZSPathName YXFGetTempPathName(ZSPathName sibling) { return sibling; }
char* YXFDIPathFromPath(ZSPathName, ZSPathName) { return nullptr; }
ZSPathName YXFPathFromDIPath(const char*, ZSPathName relativeTo) { return relativeTo; }
// Leaves even refCount alone, since the list of path names keeps each of them until the process
// ends.
void YXFDisposePathName(ZSPathName) {}
ZSAtom YXFGetFileSysName() { return Core_AtomFromString(YXF_FILE_SYSTEM_NAME); }
// The largest value of the type, so that a test for enough free space passes.
uint32_t YXFGetStorageFreeSpace(ZSPathName) { return UINT32_MAX; }
ZSErrorCode YXFFlushVol(ZSPathName) { return kErrNone; }
// Fails, unlike its neighbours, so data for an upload has to come through YXFWrite.
ZSErrorCode YXFWriteAsync(ZSIORequest*) { return kErrFileGeneral; }
// YXFDumbZSSFileStopIO calls this slot for files of this system, without effect on their reads.
void YXFAbortAsync(ZSFileSysHandle) {}
ZSErrorCode YXFMReadRequest(ZSFileSysHandle, const int32_t*, int32_t) { return kErrNone; }
uint32_t YXFGetStatus(ZSFileSysHandle) { return 0; }
ZSPathName YXFAcquireFileSysPath(ZSPathName, ZSFileSys) { return nullptr; }
void YXFClearOutstandingMReads(ZSFileSysHandle) {}

// Writes 0 for each file, even one that has data to read, so the answer tells nothing about the
// length.
ZSErrorCode YXFGetEOF(ZSFileSysHandle, uint32_t* size) {
  *size = 0;
  return kErrNone;
}

// The table through which the host calls this file system. It is filled at compile time, so it is
// ready before any dynamic initialization runs. A slot may be null, as getFileFlags is, and a
// caller has to test for that, as YXFDumbZSSFileReadA does with readAsync.
constinit ZSFileSysRec gYxfZSFileSysRecObject = {
    .size = sizeof(ZSFileSysRec),
    .open = YXFOpen,
    .close = YXFClose,
    .flush = YXFFlush,
    .setPos = YXFSetPos,
    .getPos = YXFGetPos,
    .setEOF = YXFSetEOF,
    .getEOF = YXFGetEOF,
    .read = YXFRead,
    .write = YXFWrite,
    .remove = YXFRemove,
    .rename = YXFRename,
    .isSameFile = YXFIsSameFile,
    .getName = YXFGetName,
    .getTempPathName = YXFGetTempPathName,
    .copyPathName = YXFCopyPathName,
    .diPathFromPath = YXFDIPathFromPath,
    .pathFromDIPath = YXFPathFromDIPath,
    .disposePathName = YXFDisposePathName,
    .getFileSysName = YXFGetFileSysName,
    .getStorageFreeSpace = YXFGetStorageFreeSpace,
    .flushVolume = YXFFlushVol,
    .getFileFlags = nullptr,
    .readAsync = YXFReadAsync,
    .writeAsync = YXFWriteAsync,
    .abortAsync = YXFAbortAsync,
    .yield = YXFYield,
    .mReadRequest = YXFMReadRequest,
    .getStatus = YXFGetStatus,
    .createPathName = YXFCreatePathName,
    .acquireFileSysPath = YXFAcquireFileSysPath,
    .clearOutstandingMReads = YXFClearOutstandingMReads,
    .reserved1 = {},
    .urlFromPath = YXFURLFromPath,
    .reserved2 = {},
};

constexpr ZSFileSysRec* gYxfZSFileSys = &gYxfZSFileSysRecObject;

}  // namespace

// The same record at each call, so its address can serve to recognize this file system.
ZSFileSys mdGetYxfZSFileSys() { return gYxfZSFileSys; }
