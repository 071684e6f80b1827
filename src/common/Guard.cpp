#include "common/Guard.h"

#include <cstdlib>

void RestorePlugInFrame(ZSExceptionFrame* frame) { std::longjmp(frame->jumpBuffer, 1); }

ZSErrorCode RunInExceptionFrame(void (*body)(const void* context), const void* context) {
  ZSExceptionFrame frame;
  Core_PushExceptionFrame(&frame, RestorePlugInFrame);
  if (setjmp(frame.jumpBuffer) != 0) {
    Core_PopExceptionFrame();
    // The body was cut short, so even a raised 0 must not read as success.
    const ZSErrorCode error = Core_GetExceptionErrorCode();
    return error != kErrNone ? error : kErrGeneral;
  }
  try {
    body(context);
  } catch (...) {
    Core_PopExceptionFrame();
    throw;
  }
  Core_PopExceptionFrame();
  return kErrNone;
}

void RaiseError(ZSErrorCode error) {
  Core_RaiseError(error);
  std::abort();  // The host does not return.
}
