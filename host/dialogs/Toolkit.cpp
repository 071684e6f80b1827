/*
 * Shows plug-ins the items of a dialog as toolkit items and visual objects, which are the same
 * records under other pointer types. Two structures have to agree: the tree of `parent` and
 * `children`, and each dialog's flat `items`. `SetParent` updates both, and changes that concern a
 * whole subtree go through `ForEach`.
 */
#include "host/dialogs/Elements.h"

namespace host {
namespace {

// Plug-ins get these numbers from the tables that `FillConstants` fills. Of the three, the
// property procedures accept only `kPlacement`.
enum : UITKey { kVisualObjectClass = 1, kItemClass, kPlacement };

// The item behind a toolkit item or a visual object.
template <typename Handle>
Item& ItemOf(Handle* handle) {
  return Live(static_cast<Item*>(handle));
}

// Visits the item and all beneath it.
void ForEach(Item* item, const std::function<void(Item*)>& visit) {
  // The parent is visited before its children. `visit` must not change `children`, which is being
  // iterated over.
  visit(item);
  for (Item* child : item->children) ForEach(child, visit);
}

template <typename Table>
void FillConstants(Table* table, int32_t version, uint32_t size, const Table& values) {
  // The caller's table is written only if its version and size match, so the copy can't run past
  // its end.
  if (version != kUITConstantsVersion || size != sizeof values) throw Raised{kErrBadArgument};
  *table = values;
}

void GetProperty(UITVisualObjectRef object, UITKey key, void* value) {
  if (key != kPlacement) throw Raised{kErrBadArgument};
  *static_cast<ZSRect*>(value) = ItemOf(object).bounds;
}

void SetProperty(UITVisualObjectRef object, UITKey key, const void* value) {
  if (key != kPlacement) throw Raised{kErrBadArgument};
  Item& item = ItemOf(object);
  const ZSRect placement = *static_cast<const ZSRect*>(value);
  const ZSPoint shift = {placement.left - item.bounds.left, placement.top - item.bounds.top};
  // Bounds don't count from the parent, so what lies beneath has to be moved along. Moving an item
  // from (10, 10) to (30, 15) takes a child at (12, 20) to (32, 25).
  ForEach(&item, [&](Item* each) { each->bounds = each->bounds.MovedBy(shift.x, shift.y); });
  // The loop only shifted the item; this gives it the new size too. Its children keep theirs.
  item.bounds = placement;
}

}  // namespace

void SetParent(Item* item, Item* parent) {
  // Leaving the old parent first avoids a double entry; setting the same parent again moves the
  // item to the end.
  if (Live(item).parent != nullptr) std::erase(item->parent->children, item);
  item->parent = parent;
  // An item without a parent still belongs to its dialog and stays in `items`.
  if (parent == nullptr) return;
  Live(parent).children.push_back(item);
  if (parent->dialog == item->dialog) return;
  // `items` covers every depth, so the whole subtree has to change dialogs, not just its root.
  ForEach(item, [&](Item* each) {
    std::erase(each->dialog->items, each);
    each->dialog = parent->dialog;
    each->dialog->items.push_back(each);
  });
}

Item* FindItem(Item* root, int32_t id) {
  // Depth first, and the first match wins. A pane is never the answer, even if its id matches, but
  // its children are searched.
  if (Live(root).id == id && !root->IsPane()) return root;
  for (Item* child : root->children) {
    if (Item* found = FindItem(child, id)) return found;
  }
  return nullptr;
}

void ProvideToolkit() {
  Provide(UITItem_GetConstants, [](UITItemConstants* table, int32_t version, uint32_t size) {
    FillConstants(table, version, size, {kItemClass, kPlacement});
  });
  Provide(UITItem_GetVisualObject,
          [](UITItemRef item) -> UITVisualObjectRef { return &ItemOf(item); });
  Provide(UITItem_GetParent, [](UITItemRef item) -> UITItemRef { return ItemOf(item).parent; });
  Provide(UITItem_SetParent, [](UITItemRef item, UITItemRef parent) {
    // Plain casts keep a null parent null, which takes the item out of its tree.
    SetParent(static_cast<Item*>(item), static_cast<Item*>(parent));
  });
  Provide(UITItem_GetChildCount, [](UITItemRef item) { return Count(ItemOf(item).children); });
  Provide(UITItem_GetChild, [](UITItemRef item, int32_t index) -> UITItemRef {
    return At(ItemOf(item).children, index);
  });

  Provide(UITVisualObject_GetConstants,
          [](UITVisualObjectConstants* table, int32_t version, uint32_t size) {
            FillConstants(table, version, size, {kVisualObjectClass});
          });
  Provide(UITVisualObject_SetVisible,
          [](UITVisualObjectRef object, ZSBool visible) { ItemOf(object).visible = visible; });
  Provide(UITVisualObject_GetProperty, GetProperty);
  Provide(UITVisualObject_SetProperty, SetProperty);

  Provide(KELUITConversion_KELItemToUITItem,
          [](Item* item) -> UITItemRef { return Live(item).IsInTree() ? item : nullptr; });
  Provide(KELUITConversion_UITItemToKELItem,
          [](UITItemRef item) { return ItemOf(item).IsPane() ? nullptr : &ItemOf(item); });
  Provide(KELUITConversion_GetItemByID,
          [](UITItemRef root, int32_t id) { return FindItem(&ItemOf(root), id); });
}

}  // namespace host
