// The plug-in's hold on the suites of zolvane/suites.h. The first call of any getter acquires them
// all, and they are released for good when the host announces that it will terminate.
#pragma once

#include "zolvane/suites.h"

// Always null: nothing acquires this suite.
HFT getUnixHostSuite();

void AcquireKELSuitesHelper2();
void AppWillTerminateExtensions(void* clientData);

namespace KELUtils {

// Whether the host has the table that hands out the suite broker.
bool IsKELAvailable();

}  // namespace KELUtils
