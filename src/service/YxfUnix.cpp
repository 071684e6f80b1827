/*
 * Runs the two set-up steps at init and reads the clock in seconds.
 */
#include "service/YxfUnix.h"

#include <ctime>

#include "common/mdUtils.h"
#include "ui/kelProxyConfiguration.h"

bool mdInit() {
  mdCommonInit();
  SetUpProxySettingsDialog();
  return true;
}

void mdTerm() {}

int32_t mdGetTicks() { return static_cast<int32_t>(std::time(nullptr)); }
