// Host error codes. The third byte is the error system, and the two below it number its errors.
// This header compiles as C and as C++.
#pragma once

enum {
  kErrNone = 0,

  // The short forms of the first two general errors, which read the same way.
  kErrBareGeneral = 1,
  kErrBareNoMemory = 2,

  kErrGeneral = 0x40000001,
  kErrNoMemory = 0x40000002,
  kErrBadArgument = 0x40000003,

  kErrFileNone = 0x400A0000,
  kErrFileGeneral = 0x400A0001,
  kErrFileNoPath = 0x400A0003,
  kErrFileNoFile = 0x400A0006,
  kErrFileBusy = 0x400A0007,
  kErrFileExists = 0x400A0008,
  kErrFileDiskFull = 0x400A000D,
  kErrFileTooManyOpen = 0x400A000E,
  kErrFileNotOpenForReading = 0x400A000F,
  kErrFileNotOpenForWriting = 0x400A0010,
  kErrFileNotServed = 0x400A0011,
  kErrFileCannotOpen = 0x400A0012,
  kErrFileEndOfData = 0x400A0015
};

enum { kErrSystemGeneral = 0, kErrSystemFile = 10 };
