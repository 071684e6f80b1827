// The wrapper of a dialog's item.
#pragma once

#include "ui/KELWrapper.h"

class BaseKELItem : public KELWrapper<KELItemRef> {
 public:
  // The item may be null, for `Create` to make one later.
  BaseKELItem(IKELItem item, void* data);

  // Makes an item, runs `Init` and binds the item. Null when the host fails or `Init` refuses.
  virtual KELItemRef Create(KELDialogRef dialog, const IKELRect& bounds, const char* type,
                            int32_t id);
};
