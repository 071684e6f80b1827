// The toolkit's run-time constants. They are all zero until they have been filled.
#pragma once

#include "zolvane/uit.h"

struct CUITVisualObject {
  static UITVisualObjectConstants Constants;
};

struct CUITItem {
  static UITItemConstants Constants;
};

// Has the host fill whichever table is still empty.
void FillUITConstants();
