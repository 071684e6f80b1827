// Walks over the items of a dialog, which form either a tree of toolkit items or a flat chain.
#pragma once

#include "common/miUtils.h"
#include "zolvane/keldialog.h"
#include "zolvane/kelitem.h"
#include "zolvane/uit.h"

namespace SetZSTextAndResizeHelpers {

// Passes every item to `functor` but the one being resized and those that must stay.
template <typename Functor>
struct ItemFilter {
  int32_t ownID;
  const int32_t* ignoreList;  // Null, or ended by 0.
  Functor& functor;

  bool shouldIgnore(int32_t id) const {
    for (const int32_t* ignored = ignoreList; ignored != nullptr && *ignored != 0; ++ignored) {
      if (id == *ignored) return true;
    }
    return id == ownID;
  }
};

inline UITItemRef getRootItem(UITItemRef node) {
  while (UITItemRef parent = UITItem_GetParent(node)) node = parent;
  return node;
}

// Skips the nodes that the dialog manager does not know, but not their children.
template <typename Functor>
void preorder_uit_tree_walk(UITItemRef node, const ItemFilter<Functor>& filter) {
  KELItemRef item = KELUITConversion_UITItemToKELItem(node);
  if (item != nullptr && !filter.shouldIgnore(KELItem_GetID(item))) filter.functor(node);
  for (int32_t index = 0; index < UITItem_GetChildCount(node); ++index) {
    preorder_uit_tree_walk(UITItem_GetChild(node, index), filter);
  }
}

// Skips groups, and items without an id above 0.
template <typename Functor>
void old_world_item_walk(KELDialogRef dialog, const ItemFilter<Functor>& filter) {
  for (KELItemRef item = KELDialog_GetItem(dialog, kKELFirstItem); item != nullptr;
       item = KELDialog_GetNextItem(dialog, item)) {
    const int32_t id = KELItem_GetID(item);
    if (id <= 0 || miStrcmp(KELItem_GetItemType(item), kKELItemGroupType) == 0) continue;
    if (!filter.shouldIgnore(id)) filter.functor(item);
  }
}

}  // namespace SetZSTextAndResizeHelpers
