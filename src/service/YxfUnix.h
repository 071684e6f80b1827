// The service's machine-dependent steps.
#pragma once

#include "zolvane/types.h"

// Run by the init and term callbacks.
bool mdInit();
void mdTerm();

// Whole seconds since the epoch.
int32_t mdGetTicks();
