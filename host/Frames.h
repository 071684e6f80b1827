// Exception frames: where the long jumps of plug-ins meet the C++ exceptions of the stand-in.
//
// The stand-in's own code never jumps. It throws `Raised`, and the slot through which it was called
// turns that into a long jump once every destructor has run.
#pragma once

#include <functional>
#include <string_view>

#include "zolvane/errors.h"
#include "zolvane/types.h"

namespace host {

struct Raised {
  ZSErrorCode error;
};

// Reports a breach of the host's rules and aborts.
[[noreturn]] void Fatal(std::string_view message);

// Runs `body`, which calls into a plug-in, and answers the error raised in it or `kErrNone`. The
// body must own nothing while it does.
[[nodiscard]] ZSErrorCode Try(const std::function<void()>& body);

// The same, but an error goes on as `Raised`.
void CallPlugin(const std::function<void()>& body);

[[noreturn]] void JumpToInnermostFrame(ZSErrorCode error);

size_t FrameDepth();

void ProvideFrames();

}  // namespace host
