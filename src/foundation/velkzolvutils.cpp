/*
 * Turns host error codes into exceptions and exceptions back into host codes. A host code splits
 * into a system and a number, and these decide which exception is thrown; file errors pass through
 * one table that serves both directions. On the way back, the exception is thrown again and sorted
 * by its type, and one of an unknown type becomes the general error.
 */
#include "foundation/velkzolvutils.h"

#include <algorithm>
#include <iterator>

namespace {

using StreamTypes::StreamErrorCode;
using StreamTypes::VELKStreamErrorException;

// The system is in bits 16 to 23 and the number in the 16 bits below; anything higher is dropped.
// So 0x40020005 has system 2 and number 5.
constexpr int32_t SystemOf(ZSErrorCode error) { return (error >> 16) & 0xFF; }
constexpr int32_t NumberOf(ZSErrorCode error) { return error & 0xFFFF; }

struct FileError {
  ZSErrorCode host;
  StreamErrorCode stream;
};

// The first row of a stream code gives its host code. Whatever is not listed is a general error.
constexpr FileError kFileErrors[] = {
    {kErrFileNone, StreamErrorCode::None},
    {kErrFileEndOfData, StreamErrorCode::EndOfData},
    {kErrFileNotServed, StreamErrorCode::NotServed},
    {kErrFileNotOpenForWriting, StreamErrorCode::WrongMode},
    {kErrFileCannotOpen, StreamErrorCode::CannotOpen},
    {kErrFileDiskFull, StreamErrorCode::DiskFull},
    {kErrFileTooManyOpen, StreamErrorCode::TooManyOpen},
    {kErrFileExists, StreamErrorCode::Exists},
    {kErrFileNoPath, StreamErrorCode::NoPath},
    {kErrFileBusy, StreamErrorCode::Busy},
    // Errors that the host tells apart and streams do not.
    {kErrFileNotOpenForReading, StreamErrorCode::WrongMode},
    {kErrFileNone + 4, StreamErrorCode::NoPath},
    {kErrFileNone + 5, StreamErrorCode::NotServed},
    {kErrFileNone + 11, StreamErrorCode::Exists},
    {kErrFileNone + 22, StreamErrorCode::Busy},
};

}  // namespace

StreamErrorCode ZSFileErrCodeToVELKStreamExceptionErrCode(ZSErrorCode error) {
  // The code is rebuilt from its number alone, so that its higher bits cannot keep it from
  // matching a row. Number 11 finds `Exists`, which the function below turns into
  // `kErrFileExists`.
  const auto* row =
      std::ranges::find(kFileErrors, kErrFileNone + NumberOf(error), &FileError::host);
  return row != std::end(kFileErrors) ? row->stream : StreamErrorCode::General;
}

ZSErrorCode VELKStreamExceptionErrCodeToZSFileErrCode(StreamErrorCode code) {
  const auto* row = std::ranges::find(kFileErrors, code, &FileError::stream);
  return row != std::end(kFileErrors) ? row->host : kErrFileGeneral;
}

// Throws for every code, even one that means success, so test the code first, as `CallHost` does.
void ThrowVELKExceptionForZolvaneErrorCode(ZSErrorCode error) {
  if (SystemOf(error) == kErrSystemFile) {
    throw VELKStreamErrorException(ZSFileErrCodeToVELKStreamExceptionErrCode(error));
  }
  if (SystemOf(error) == kErrSystemGeneral && NumberOf(error) == kErrBareNoMemory) {
    throw VELKMemoryException();
  }
  throw VELKZolvException(error);
}

ZSErrorCode CurrentExceptionToZolvError() {
  try {
    // Needs an exception in flight: outside a handler, a bare `throw` ends the program.
    throw;
  } catch (const VELKStreamErrorException& exception) {
    return VELKStreamExceptionErrCodeToZSFileErrCode(exception.GetErrorCode());
  } catch (const VELKZolvException& exception) {
    return exception.GetErrorCode();
  } catch (const VELKMemoryException&) {
    return kErrNoMemory;
  } catch (...) {
    return kErrGeneral;
  }
}

ZSErrorCode VELKExceptionToZolvError(VELKExceptionBase* exception) {
  try {
    exception->ThrowMe();
  } catch (...) {
    return CurrentExceptionToZolvError();
  }
  // Reached only if `ThrowMe` returns without throwing.
  return kErrNone;
}

ZSErrorCode NonDestructiveVELKExceptionToZolvError(
    const VELKExceptionBase& exception, const VELKRefcountPointer<AllocatorBase>& allocator) {
  return VELKExceptionToZolvError(exception.SafeClone(allocator));
}
