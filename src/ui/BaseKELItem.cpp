#include "ui/BaseKELItem.h"

BaseKELItem::BaseKELItem(IKELItem item, void* data) : KELWrapper(data) {
  Bind<KELItemRef>(item, item);
}

KELItemRef BaseKELItem::Create(KELDialogRef dialog, const IKELRect& bounds, const char* type,
                               int32_t id) {
  Unbind();
  // The init procedure stores the handle, but an item that it refuses is gone again.
  handle = KELItem_Create(dialog, id, type, bounds, InitProc, static_cast<KELWrapper*>(this), 0);
  Bind(handle, handle);
  return handle;
}
