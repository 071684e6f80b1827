#include "service/YxfUnix.h"

#include <ctime>

#include "common/mdUtils.h"

bool mdInit() { return mdCommonInit(); }

void mdTerm() {}

int32_t mdGetTicks() { return static_cast<int32_t>(std::time(nullptr)); }
