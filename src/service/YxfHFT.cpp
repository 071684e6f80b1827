/*
 * Runs asynchronous reads on host files through their file system's readAsync and passes the
 * outcome to the caller's done procedure. Each read has a record in a process-wide list, which is
 * marked free when the read completes, fails to start or is forgotten with its file, and then
 * serves a later read. Shutdown closes the files whose records are still in use and empties the
 * list.
 */
#include "service/YxfHFT.h"

#include <algorithm>
#include <forward_list>
#include <type_traits>

#include "common/Guard.h"
#include "service/YxfUnix.h"
#include "zolvane/support.h"

namespace {

struct SimpleRead {
  ZSIORequest request = {};  // First, so that the done procedure can find the rest.
  bool isFree = false;
  ZSFile file = nullptr;
  YXFReadDoneProc done = nullptr;
  void* clientData = nullptr;
};
// Only with standard layout does the first member share the record's address, on which the cast in
// DumbZSSFileDoneProc relies.
static_assert(std::is_standard_layout_v<SimpleRead>);

// Its nodes never move, so a request under way keeps its address while others are added.
std::forward_list<SimpleRead> gIORequestList;

// Null when memory is short.
SimpleRead* IORequestNew() {
  const auto reusable = std::ranges::find(gIORequestList, true, &SimpleRead::isFree);
  // The fresh value also has `isFree` false, which is what takes the record.
  if (reusable != gIORequestList.end()) return &(*reusable = {});
  return UnlessOutOfMemory<SimpleRead*>(nullptr, [] { return &gIORequestList.emplace_front(); });
}

void IORequestDispose(SimpleRead& read) { read.isFree = true; }

void DumbZSSFileDoneProc(ZSIORequest* request) {
  // The record is given back first, because the caller's procedure need not return.
  SimpleRead& record = *reinterpret_cast<SimpleRead*>(request);
  // Copied, because a read that the done procedure starts may take the same record.
  const SimpleRead read = record;
  IORequestDispose(record);
  if (read.done == nullptr) return;
  read.done(read.file, read.request.buffer, read.request.offset, read.request.count,
            read.request.bytesDone, mdErrorToYXFError(read.request.error), read.clientData);
}

SimpleRead& IORequestSingleNew(ZSFile file, ZSFileSysHandle handle, void* buffer, int32_t offset,
                               int32_t count, YXFReadDoneProc done, void* clientData) {
  SimpleRead* read = IORequestNew();
  if (read == nullptr) RaiseError(kErrBareNoMemory);
  read->request.file = handle;
  read->request.buffer = buffer;
  read->request.offset = offset;
  read->request.count = count;
  read->request.doneProc = DumbZSSFileDoneProc;
  read->file = file;
  read->done = done;
  read->clientData = clientData;
  return *read;
}

}  // namespace

int32_t YXFDumbZSSFileReadA(ZSFile file, void* buffer, int32_t offset, int32_t count,
                            YXFReadDoneProc done, void* clientData) {
  ZSFileSys fileSys = nullptr;
  ZSFileSysHandle handle = nullptr;
  if (!ZolvSupport_GetFileSysHandle(file, &fileSys, &handle)) RaiseError(kErrFileNoFile);
  if (fileSys->readAsync == nullptr) RaiseError(kErrFileGeneral);

  SimpleRead& read = IORequestSingleNew(file, handle, buffer, offset, count, done, clientData);
  // An error code and a raise from readAsync come out alike here, so that the record is given back
  // in both cases before the error goes on.
  const ZSErrorCode error = Guarded([&] { RaiseIfError(fileSys->readAsync(&read.request)); });
  if (error == kErrNone) return 0;
  IORequestDispose(read);
  RaiseError(error);
}

void YXFDumbZSSFileStopIO(ZSFile file) {
  ZSFileSys fileSys = nullptr;
  ZSFileSysHandle handle = nullptr;
  if (!ZolvSupport_GetFileSysHandle(file, &fileSys, &handle) || handle == nullptr) return;
  if (fileSys->abortAsync != nullptr) fileSys->abortAsync(handle);
}

void YXFDumbZSSFileShutdown() {
  for (const SimpleRead& read : gIORequestList) {
    if (read.isFree) continue;
    // Frees this record and any others of the same handle, so that a file with several reads is
    // closed once. Only the flag changes, and `read.file` can still be used below.
    ForgetSimpleReads(read.request.file);
    YXFDumbZSSFileStopIO(read.file);
    ZolvSupport_CloseFile(read.file);
  }
  gIORequestList.clear();
}

void ForgetSimpleReads(ZSFileSysHandle file) {
  for (SimpleRead& read : gIORequestList) {
    // Records that are already free may match too, since they keep their old handle; marking them
    // again changes nothing.
    if (read.request.file == file) IORequestDispose(read);
  }
}
