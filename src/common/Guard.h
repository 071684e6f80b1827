// Catching and raising host errors.
//
// A host error is a long jump, and a long jump skips destructors. So no object with a destructor
// may be alive between a guard and a host call that may raise; owners live outside the body:
//
//   HostText text;
//   const ZSErrorCode error = Guarded([&] { text.reset(ZSExtra_NewText()); });
//
// A function that owns something and must let the error through guards the call, lets its owners
// go out of scope, and then calls `RaiseIfError`.
#pragma once

#include <new>

#include "zolvane/core.h"

// The restore procedure of every frame that the plug-in pushes.
[[noreturn]] void RestorePlugInFrame(ZSExceptionFrame* frame);

ZSErrorCode RunInExceptionFrame(void (*body)(const void* context), const void* context);

// Runs `body` in a host exception frame, and answers the error raised in it or `kErrNone`. A C++
// exception passes through. The frame is popped on every way out.
template <typename Body>
[[nodiscard]] ZSErrorCode Guarded(const Body& body) {
  return RunInExceptionFrame([](const void* context) { (*static_cast<const Body*>(context))(); },
                             &body);
}

// For a call whose failure nobody could act on.
template <typename Body>
void IgnoringErrors(const Body& body) {
  static_cast<void>(Guarded(body));
}

[[noreturn]] void RaiseError(ZSErrorCode error);

inline void RaiseIfError(ZSErrorCode error) {
  if (error != kErrNone) RaiseError(error);
}

// Runs `body` while an `Owner` holds `resource`, and lets an error through once it has let go.
template <typename Owner, typename Body>
void WhileOwning(typename Owner::pointer resource, const Body& body) {
  ZSErrorCode error = kErrNone;
  {
    const Owner owner(resource);
    error = Guarded(body);
  }
  RaiseIfError(error);
}

// Answers the result of `body`, or `fallback` when the process heap runs out in it. A procedure
// that is called from outside and uses standard containers runs them inside this, because no C++
// exception may leave it.
template <typename Result, typename Body>
Result UnlessOutOfMemory(Result fallback, const Body& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return fallback;
  }
}
