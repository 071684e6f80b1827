// What the stand-in takes from the user's desktop: the X display, its resources and the locale.
#pragma once

#include "zolvane/unix.h"

namespace host {

// The top-level window, which is made on first use. Null when there is no display.
GtkWidget* AppWidget();

void ProvideDesktop();

}  // namespace host
