// Where host errors and the library's exceptions turn into each other.
#pragma once

#include <type_traits>

#include "common/Guard.h"
#include "foundation/velkexception.h"

// An exception that carries a code. Each type of code makes a class of its own.
template <typename Code>
class VELKCodedException final : public VELKConcreteException<VELKCodedException<Code>> {
  using Base = VELKConcreteException<VELKCodedException>;

 public:
  // Takes over `chain`.
  explicit VELKCodedException(Code code, VELKExceptionBase* chain = nullptr)
      : Base(nullptr, false, chain), code(code) {}
  VELKCodedException(const VELKCodedException& other,
                     const VELKSafeRefcountPointer<AllocatorBase>& allocator, bool owned,
                     VELKExceptionBase* chain)
      : Base(other, allocator, owned, chain), code(other.code) {}

  Code GetErrorCode() const { return code; }

 private:
  Code code;
};

using VELKZolvException = VELKCodedException<ZSErrorCode>;

namespace StreamTypes {

enum class StreamErrorCode : int32_t {
  None = 0,
  General = 1,
  EndOfData = 2,
  NotServed = 2000,
  WrongMode = 2001,
  CannotOpen = 2003,
  DiskFull = 2005,
  TooManyOpen = 2006,
  Exists = 3000,
  NoPath = 3001,
  Busy = 4000
};

using VELKStreamErrorException = VELKCodedException<StreamErrorCode>;

}  // namespace StreamTypes

// There and back keeps the kind of an error, but not always its exact code.
StreamTypes::StreamErrorCode ZSFileErrCodeToVELKStreamExceptionErrCode(ZSErrorCode error);
ZSErrorCode VELKStreamExceptionErrCodeToZSFileErrCode(StreamTypes::StreamErrorCode code);

// A file error becomes a `VELKStreamErrorException`, lack of memory a `VELKMemoryException`, and
// any other a `VELKZolvException`.
[[noreturn]] void ThrowVELKExceptionForZolvaneErrorCode(ZSErrorCode error);

// Answers the result of `body`, and throws the exception for a host error raised in it. The rule of
// common/Guard.h holds: the body owns nothing.
template <typename Body>
auto CallHost(const Body& body) {
  using Result = decltype(body());
  if constexpr (std::is_void_v<Result>) {
    if (const ZSErrorCode error = Guarded(body)) ThrowVELKExceptionForZolvaneErrorCode(error);
  } else {
    Result result{};
    CallHost([&] { result = body(); });
    return result;
  }
}

// The host's code for the exception that is being handled. Raise it only after the handler ends.
ZSErrorCode CurrentExceptionToZolvError();

// Disposes of the exception.
ZSErrorCode VELKExceptionToZolvError(VELKExceptionBase* exception);
// Works on a clone, and so answers `kErrNoMemory` when there is no room for one.
ZSErrorCode NonDestructiveVELKExceptionToZolvError(
    const VELKExceptionBase& exception, const VELKRefcountPointer<AllocatorBase>& allocator);
