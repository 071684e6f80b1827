#include "ui/CUITStatics.h"

UITVisualObjectConstants CUITVisualObject::Constants;
UITItemConstants CUITItem::Constants;

namespace {

template <typename Table, typename Entry>
void FillOnce(Table& table, Entry getConstants) {
  if (table.classKey == 0) getConstants(&table, kUITConstantsVersion, sizeof table);
}

}  // namespace

void FillUITConstants() {
  FillOnce(CUITVisualObject::Constants, UITVisualObject_GetConstants);
  FillOnce(CUITItem::Constants, UITItem_GetConstants);
}
