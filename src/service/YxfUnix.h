// The service's machine-dependent steps.
#pragma once

#include "zolvane/types.h"

// Run by the init and term callbacks.
bool mdInit();
void mdTerm();

using YXFYieldProc = void (*)();

// Starts the service, or counts another start of it, and answers 0. The first caller's yield
// procedure stays. Negative for a null one, or when memory is short; a later call tries again.
int32_t YXFInitialize(YXFYieldProc yieldProc);

// Lets the viewer handle its pending events, but not without end.
void YieldProc();

// On this platform the service, its transfers and the host share one set of error codes.
inline ZSErrorCode mdErrorToYXFError(ZSErrorCode error) { return error; }
inline ZSErrorCode MapCurlErrToZolvError(ZSErrorCode error) { return error; }

// Whole seconds since the epoch.
int32_t mdGetTicks();
