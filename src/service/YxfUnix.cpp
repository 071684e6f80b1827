#include "service/YxfUnix.h"

#include <ctime>

bool mdInit() { return true; }

void mdTerm() {}

int32_t mdGetTicks() { return static_cast<int32_t>(std::time(nullptr)); }
