// Simple asynchronous reads, for which the service keeps the host's request record. netrova.h
// describes the exported procedures.
#pragma once

#include "netrova/netrova.h"

int32_t YXFDumbZSSFileReadA(ZSFile file, void* buffer, int32_t offset, int32_t count,
                            YXFReadDoneProc done, void* clientData);
void YXFDumbZSSFileStopIO(ZSFile file);

// Stops and closes every file on which a simple read waits, and frees the records.
void YXFDumbZSSFileShutdown();

// Frees for reuse the records of a file that is being closed, whose reads will never complete.
void ForgetSimpleReads(ZSFileSysHandle file);
