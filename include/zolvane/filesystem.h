// The records through which the host drives a file system. This header compiles as C and as C++.
#pragma once

#include "zolvane/types.h"

// A file system's own handle of an open file, which the host wraps in a `ZSFile`.
typedef void* ZSFileSysHandle;

// Bits of an open mode.
typedef uint16_t ZSFileMode;
enum { kZSFileRead = 1, kZSFileWrite = 2, kZSFileCreate = 4 };

// One asynchronous read. The requester keeps the record and its buffer alive until the done
// procedure has been called or the file is closed.
typedef struct _t_ZSIORequestRec ZSIORequest;
typedef void (*ZSIODoneProc)(ZSIORequest* request);
struct _t_ZSIORequestRec {
  ZSFileSysHandle file;
  void* buffer;
  int32_t offset;
  int32_t count;
  int32_t bytesDone;  // Written by the file system, as is `error`.
  ZSErrorCode error;
  int32_t reserved;
  ZSIODoneProc doneProc;
  void* doneProcData;
};
ZOLV_ASSERT_SIZE(ZSIORequest, 36);
ZOLV_ASSERT_OFFSET(ZSIORequest, doneProc, 28);

// A size word and 64 slots, any of which may be null.
typedef struct _t_ZSFileSysRec {
  uint32_t size;
  ZSErrorCode (*open)(ZSPathName path, ZSFileMode mode, ZSFileSysHandle* file);
  ZSErrorCode (*close)(ZSFileSysHandle file);
  ZSErrorCode (*flush)(ZSFileSysHandle file);
  ZSErrorCode (*setPos)(ZSFileSysHandle file, uint32_t position);
  ZSErrorCode (*getPos)(ZSFileSysHandle file, uint32_t* position);
  ZSErrorCode (*setEOF)(ZSFileSysHandle file, uint32_t size);
  ZSErrorCode (*getEOF)(ZSFileSysHandle file, uint32_t* size);
  // Answers the number of bytes read, and raises when it fails.
  int32_t (*read)(void* buffer, uint32_t itemSize, uint32_t itemCount, ZSFileSysHandle file);
  int32_t (*write)(const void* buffer, uint32_t itemSize, uint32_t itemCount, ZSFileSysHandle file,
                   ZSErrorCode* error);
  ZSErrorCode (*remove)(ZSPathName path);
  ZSErrorCode (*rename)(ZSFileSysHandle file, ZSPathName oldPath, ZSPathName newPath);
  ZSBool (*isSameFile)(ZSFileSysHandle file, ZSPathName path, ZSPathName otherPath);
  ZSErrorCode (*getName)(ZSPathName path, char* name, int32_t size);
  ZSPathName (*getTempPathName)(ZSPathName sibling);
  ZSPathName (*copyPathName)(ZSPathName path);
  char* (*diPathFromPath)(ZSPathName path, ZSPathName relativeTo);
  ZSPathName (*pathFromDIPath)(const char* diPath, ZSPathName relativeTo);
  void (*disposePathName)(ZSPathName path);
  ZSAtom (*getFileSysName)(void);
  uint32_t (*getStorageFreeSpace)(ZSPathName path);
  ZSErrorCode (*flushVolume)(ZSPathName path);
  uint32_t (*getFileFlags)(ZSFileSysHandle file);
  ZSErrorCode (*readAsync)(ZSIORequest* request);
  ZSErrorCode (*writeAsync)(ZSIORequest* request);
  void (*abortAsync)(ZSFileSysHandle file);
  ZSErrorCode (*yield)(ZSFileSysHandle file);
  ZSErrorCode (*mReadRequest)(ZSFileSysHandle file, const int32_t* ranges, int32_t rangeCount);
  uint32_t (*getStatus)(ZSFileSysHandle file);
  ZSPathName (*createPathName)(ZSAtom kind, const void* specification);
  ZSPathName (*acquireFileSysPath)(ZSPathName path, ZSFileSys otherFileSys);
  void (*clearOutstandingMReads)(ZSFileSysHandle file);
  ZSProc reserved1[5];
  char* (*urlFromPath)(ZSPathName path);
  ZSProc reserved2[27];
} ZSFileSysRec;
ZOLV_ASSERT_SIZE(ZSFileSysRec, 260);
ZOLV_ASSERT_OFFSET(ZSFileSysRec, read, 32);
ZOLV_ASSERT_OFFSET(ZSFileSysRec, readAsync, 92);
ZOLV_ASSERT_OFFSET(ZSFileSysRec, createPathName, 116);
ZOLV_ASSERT_OFFSET(ZSFileSysRec, urlFromPath, 148);
