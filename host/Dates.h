// Date objects, the current time, and dates as the viewer shows them.
#pragma once

namespace host {

void ProvideDates();

}  // namespace host
