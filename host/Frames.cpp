#include "host/Frames.h"

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

#include "host/Tables.h"
#include "zolvane/core.h"

namespace host {
namespace {

struct PushedFrame {
  ZSExceptionFrame* frame;
  ZSRestoreFrameProc restore;
};

std::vector<PushedFrame> gFrames;
ZSErrorCode gLastError = kErrNone;

void PushFrame(ZSExceptionFrame* frame, ZSRestoreFrameProc restore) {
  gFrames.push_back({frame, restore});
}

void PopFrame() {
  if (gFrames.empty()) Fatal("an exception frame was popped that was never pushed");
  gFrames.pop_back();
}

void PopOwnFrame(const ZSExceptionFrame* frame) {
  // The body must leave the stack as it found it. A frame too many or too few would send the next
  // error to the wrong place.
  if (gFrames.empty() || gFrames.back().frame != frame) {
    Fatal("a plug-in did not balance its exception frames");
  }
  gFrames.pop_back();
}

}  // namespace

void Fatal(std::string_view message) {
  std::cerr << "netrova-host: fatal: " << message << '\n';
  std::abort();
}

ZSErrorCode Try(const std::function<void()>& body) {
  ZSExceptionFrame frame;
  PushFrame(&frame, [](ZSExceptionFrame* target) { std::longjmp(target->jumpBuffer, 1); });
  if (setjmp(frame.jumpBuffer) != 0) {
    // A jump does not pop its frame, so it is still on top here.
    PopOwnFrame(&frame);
    return gLastError;
  }
  try {
    body();
  } catch (...) {
    // A C++ exception passes through, but the frame lies in this function's stack and must not
    // outlive it.
    PopOwnFrame(&frame);
    throw;
  }
  PopOwnFrame(&frame);
  return kErrNone;
}

void CallPlugin(const std::function<void()>& body) {
  if (const ZSErrorCode error = Try(body)) throw Raised{error};
}

void JumpToInnermostFrame(ZSErrorCode error) {
  if (gFrames.empty()) {
    std::ostringstream message;
    message << "error 0x" << std::hex << error << " was raised outside every exception frame";
    Fatal(message.view());
  }
  // Stored first, because the restore procedure does not come back.
  gLastError = error;
  gFrames.back().restore(gFrames.back().frame);
  Fatal("a frame's restore procedure returned");
}

size_t FrameDepth() { return gFrames.size(); }

void ProvideFrames() {
  Provide(Core_RaiseError, JumpToInnermostFrame);
  Provide(Core_PushExceptionFrame, PushFrame);
  Provide(Core_PopExceptionFrame, PopFrame);
  Provide(Core_GetExceptionErrorCode, [] { return gLastError; });
}

}  // namespace host
