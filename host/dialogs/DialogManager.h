// The dialog manager, which needs no display. Tree.h has its state, and Events.h what happens to
// it.
#pragma once

namespace host {

void ProvideDialogManager();

}  // namespace host
