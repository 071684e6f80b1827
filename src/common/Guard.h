// Catching and raising host errors.
//
// A host error is a long jump, and a long jump skips destructors. So no object with a destructor
// may be alive between a guard and a host call that may raise; owners live outside the body:
//
//   HostText text;
//   const ZSErrorCode error = Guarded([&] { text.reset(ZSExtra_NewText()); });
//
// A function that owns something and must let the error through uses `WithOwners`.
#pragma once

#include <new>
#include <tuple>
#include <type_traits>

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

// Calls `body` with one empty owner of each of the given types, and answers its result. An error
// raised in it goes on after the owners have been destroyed.
//
//   WithOwners<HostText>([&](HostText& text) {
//     text.reset(ZSExtra_TextFromDocString(bytes));
//     ZSExtra_CopyText(destination, text.get());
//   });
template <typename... Owners, typename Body>
auto WithOwners(const Body& body) {
  using Result = std::invoke_result_t<Body, Owners&...>;
  if constexpr (std::is_void_v<Result>) {
    ZSErrorCode error = kErrNone;
    {
      std::tuple<Owners...> owners;
      error = Guarded([&] { std::apply(body, owners); });
    }
    RaiseIfError(error);
  } else {
    static_assert(std::is_trivially_destructible_v<Result>);
    Result result{};
    WithOwners<Owners...>([&](Owners&... owners) { result = body(owners...); });
    return result;
  }
}

// The same for one `Owner` of a resource that is already there.
template <typename Owner, typename Body>
auto WhileOwning(typename Owner::pointer resource, const Body& body) {
  return WithOwners<Owner>([&](Owner& owner) {
    owner.reset(resource);
    return body();
  });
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
