#include <algorithm>
#include <span>

#include "common/Guard.h"
#include "common/HostOwners.h"
#include "ui/CUITStatics.h"
#include "ui/kelUtils.h"
#include "ui/kelUtilsWalks.h"
#include "zolvane/keldrawer.h"

namespace SetZSTextAndResizeHelpers {
namespace {

constexpr int32_t kPinnedEdge = 32767;
constexpr int32_t kNoItemTop = 100000;

// Empty when the toolkit's suites are missing.
ZSRect GetPlacement(UITItemRef node) {
  FillUITConstants();
  ZSRect placement = {};
  if (UITVisualObjectRef object = UITItem_GetVisualObject(node)) {
    UITVisualObject_GetProperty(object, CUITItem::Constants.placementKey, &placement);
  }
  return placement;
}

void SetPlacement(UITItemRef node, const ZSRect& placement) {
  if (UITVisualObjectRef object = UITItem_GetVisualObject(node)) {
    UITVisualObject_SetProperty(object, CUITItem::Constants.placementKey, &placement);
  }
}

// The move of every edge at or below the resized item's old bottom. A bottom that would end above
// its top, being pinned or straddling what closed, stays at the top.
struct Shift {
  int32_t oldBottom;
  int32_t delta;

  ZSRect Of(ZSRect rect) const {
    for (int32_t* edge : {&rect.top, &rect.bottom}) {
      if (*edge >= oldBottom && *edge != kPinnedEdge) *edge += delta;
    }
    rect.bottom = std::max(rect.bottom, rect.top);
    return rect;
  }
};

struct FindNextItemTop {
  int32_t oldBottom;
  int32_t best = kNoItemTop;

  void operator()(KELItemRef item) { Consider(KELItem_GetBounds(item).top); }
  void operator()(UITItemRef node) { Consider(GetPlacement(node).top); }
  // An item that touches the old bottom is the next one, or the gap closes past it.
  void Consider(int32_t top) {
    if (top >= oldBottom) best = std::min(best, top);
  }
};

struct OldWorldItemMover {
  Shift shift;

  void operator()(KELItemRef item) const {
    KELItem_SetBounds(item, shift.Of(KELItem_GetBounds(item)));
  }
};

struct ItemCounter {
  size_t count = 0;

  void operator()(UITItemRef) { ++count; }
};

// Where each item was before any was moved.
struct ItemArray {
  struct Entry {
    UITItemRef node;
    int32_t top;
  };

  HostBlock<Entry> entries;
  size_t capacity = 0;
  size_t used = 0;

  void operator()(UITItemRef node) {
    if (used < capacity) entries.get()[used++] = {node, GetPlacement(node).top};
  }
};

void MoveTreeItem(const ItemArray::Entry& entry, Shift shift) {
  KELItemRef item = KELUITConversion_UITItemToKELItem(entry.node);
  const ZSRect placement = GetPlacement(entry.node);
  const bool movedWithParent = placement.top != entry.top;
  if (item == nullptr || KELItem_GetID(item) == 0 || movedWithParent) return;
  SetPlacement(entry.node, shift.Of(placement));
}

// The items that make room for a resized one.
class Neighbours {
 public:
  Neighbours(KELItemRef item, const int32_t* ignoreList)
      : dialog(KELItem_GetDialog(item)), ownID(KELItem_GetID(item)), ignoreList(ignoreList) {
    if (UITItemRef node = KELUITConversion_KELItemToUITItem(item)) root = getRootItem(node);
  }

  // The top of the nearest one below `bottom`, or else `bottom`.
  int32_t NextTop(int32_t bottom) const {
    FindNextItemTop finder = {bottom};
    if (root != nullptr) {
      WalkTree(finder);
    } else {
      WalkChain(finder);
    }
    return finder.best != kNoItemTop ? finder.best : bottom;
  }

  // With the dialog's updating turned off meanwhile.
  [[nodiscard]] ZSErrorCode Move(Shift shift) const {
    const ZSBool wasUpdating = KELDialog_IsUpdateEnabled(dialog);
    KELDialog_SetUpdateEnabled(dialog, false);
    const ZSErrorCode error = root != nullptr ? MoveInTree(shift) : MoveInChain(shift);
    KELDialog_SetUpdateEnabled(dialog, wasUpdating);
    return error;
  }

 private:
  template <typename Functor>
  void WalkTree(Functor& functor) const {
    preorder_uit_tree_walk(root, ItemFilter<Functor>{ownID, ignoreList, functor});
  }

  template <typename Functor>
  void WalkChain(Functor& functor) const {
    old_world_item_walk(dialog, ItemFilter<Functor>{ownID, ignoreList, functor});
  }

  ZSErrorCode MoveInChain(Shift shift) const {
    const OldWorldItemMover mover = {shift};
    return Guarded([&] { WalkChain(mover); });
  }

  ZSErrorCode MoveInTree(Shift shift) const {
    using Entry = ItemArray::Entry;
    ItemArray array;
    return Guarded([&] {
      ItemCounter counter;
      WalkTree(counter);
      array.entries.reset(static_cast<Entry*>(ZSSureCalloc(counter.count, sizeof(Entry))));
      array.capacity = counter.count;
      WalkTree(array);
      for (const Entry& entry : std::span(array.entries.get(), array.used)) {
        MoveTreeItem(entry, shift);
      }
    });
  }

  KELDialogRef dialog;
  UITItemRef root = nullptr;  // Null when the items form a chain.
  int32_t ownID;
  const int32_t* ignoreList;
};

// The dialog manager measures in 16 bits. A text taller than that gets the tallest height, not one
// that wraps to a negative.
int16_t WrappedHeight(KELItemRef item, const ZSRect& bounds, ZSConstText text) {
  if (ZSExtra_IsTextEmpty(text)) return 0;
  HostText duplicate;
  ZSPlatformWindow window = nullptr;
  KELPortRef port = nullptr;
  KELDrawerRef drawer = nullptr;
  int32_t height = 0;
  IgnoringErrors([&] {
    duplicate.reset(ZSExtra_DuplicateText(text));
    if (duplicate) window = KELDialog_GetWindow(KELItem_GetDialog(item));
    if (window != nullptr) port = KELDrawer_AcquirePort(window);
    if (port != nullptr) drawer = KELDrawer_Create(port, bounds, KELItem_GetFont(item), false);
    if (drawer == nullptr) return;
    KELDrawer_SetFont(drawer, KELItem_GetFont(item));
    height = KELDrawer_GetWrappedTextHeight(drawer, static_cast<int16_t>(bounds.Width()),
                                            ZSExtra_GetUnicode(duplicate.get()));
  });
  if (drawer != nullptr) KELDrawer_Destroy(drawer);
  if (port != nullptr) KELDrawer_ReleasePort(window, port);
  return static_cast<int16_t>(std::clamp<int32_t>(height, 0, INT16_MAX));
}

// Hides the item or fits it to the text, and answers how far what lies below has to move.
int32_t FitItem(KELItemRef item, ZSConstText text, const Neighbours& neighbours) {
  const ZSRect old = KELItem_GetBounds(item);
  const bool empty = ZSExtra_IsTextEmpty(text);
  KELItem_Show(item, !empty);
  if (empty) return old.top - neighbours.NextTop(old.bottom);
  KELUtils::ResizeItemToFitText(item, text);
  return KELItem_GetBounds(item).bottom - old.bottom;
}

void GrowDialog(KELDialogRef dialog, int32_t delta) {
  ZSRect bounds = KELDialog_GetBounds(dialog);
  bounds.bottom += delta;
  KELDialog_SetBounds(dialog, bounds);
}

}  // namespace
}  // namespace SetZSTextAndResizeHelpers

namespace KELUtils {

using namespace SetZSTextAndResizeHelpers;

void ResizeItemToFitText(IKELItem item, ZSConstText text) {
  if (item == nullptr) return;
  ZSRect bounds = KELItem_GetBounds(item);
  const int32_t height = WrappedHeight(item, bounds, text);
  if (height == bounds.Height()) return;
  bounds.bottom = bounds.top + height;
  KELItem_SetBounds(item, bounds);
}

void SetTextAndResize(IKELItem item, ZSConstText text, const int32_t* ignoreList, bool allowShrink,
                      bool growDialog) {
  KELDialogRef dialog = item != nullptr ? KELItem_GetDialog(item) : nullptr;
  if (dialog == nullptr) return;
  const Neighbours neighbours(item, ignoreList);
  const ZSRect old = KELItem_GetBounds(item);
  const int32_t delta = FitItem(item, text, neighbours);

  if (delta < 0 && !allowShrink) {
    // The item keeps its room, or the next long text would push its neighbours down again.
    KELItem_SetBounds(item, old);
  } else if (delta != 0) {
    if (growDialog) GrowDialog(dialog, delta);
    RaiseIfError(neighbours.Move({old.bottom, delta}));
  }
  SetZSText(item, text);
}

}  // namespace KELUtils
