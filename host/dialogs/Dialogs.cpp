/*
 * Implements the dialog itself: its lookups, its bounds, its modal run and its destruction. A
 * modal run only waits; the dialog's default notify handler in Events.cpp fills `endedBy` when OK
 * or Cancel reports a change, and that ends the wait. Lookups by id or by position pass over
 * panes.
 */
#include "host/Idle.h"
#include "host/dialogs/Elements.h"
#include "zolvane/keldialog.h"

namespace host {
namespace {

using ItemPosition = std::vector<Item*>::const_iterator;

Item* FirstItemFrom(const Dialog* dialog, ItemPosition position) {
  position = std::find_if_not(position, dialog->items.end(), std::mem_fn(&Item::IsPane));
  return position != dialog->items.end() ? *position : nullptr;
}

Item* GetItem(Dialog* dialog, int32_t id) {
  if (id == kKELFirstItem) return FirstItemFrom(dialog, Live(dialog).items.begin());
  return FindItem(dialog, id);
}

Item* GetNextItem(Dialog* dialog, Item* item) {
  if (Live(item).dialog != dialog) throw Raised{kErrBadArgument};
  // The item belongs to this dialog, so it is in the list, and the step past it reaches the end at
  // most.
  return FirstItemFrom(dialog, std::ranges::find(dialog->items, item) + 1);
}

void SetBounds(Dialog* dialog, ZSRect bounds) {
  // The new bounds are stored before the notifier goes out, so a procedure that sets the same
  // bounds again stops here instead of notifying without end.
  if (std::exchange(Live(dialog).bounds, bounds) == bounds) return;
  Notify(dialog, {kKELBoundsChangedNotifier});
}

int32_t RunModal(Dialog* dialog) {
  // Drops the answer of an earlier run, which would end this one at once.
  Live(dialog).endedBy.reset();
  dialog->visible = true;
  RunUntil([&] { return Live(dialog).endedBy.has_value(); });
  dialog->visible = false;
  return *dialog->endedBy;
}

}  // namespace

Dialog* NewDialog(ZSRect bounds) {
  auto* dialog = New<Dialog>();
  dialog->bounds = bounds;
  return dialog;
}

// After a refusal the dialog is already destroyed, and the pointer must not be used.
ZSErrorCode InitDialog(Dialog* dialog, KELInitProc<Dialog*> init, void* userData) {
  return Initialize(dialog, init, userData);
}

Item* FindItem(const Dialog* dialog, int32_t id) {
  for (Item* item : Live(dialog).items) {
    if (item->id == id && !item->IsPane()) return item;
  }
  return nullptr;
}

void Destroy(Dialog* dialog) {
  if (!BeginDestroying(dialog)) return;
  // Items go first, since each one takes itself out of this dialog's list as it is destroyed.
  DestroyAll(dialog->items);
  Delete(dialog);
}

void ProvideDialogs() {
  PROVIDE_ELEMENT(KELDialog, Dialog);
  PROVIDE_PROCEDURES(KELDialog_Set, Dialog);
  Provide(KELDialog_GetStyle, Get<&Dialog::style>);
  // With no display, a dialog stands for its own window.
  Provide(KELDialog_GetWindow, [](Dialog* dialog) -> ZSPlatformWindow { return &Live(dialog); });
  Provide(KELDialog_Show, Set<&Dialog::visible>);
  Provide(KELDialog_RunModal, RunModal);
  Provide(KELDialog_IsUpdateEnabled, Get<&Dialog::updating>);
  Provide(KELDialog_SetUpdateEnabled, Set<&Dialog::updating>);
  Provide(KELDialog_GetBounds, Get<&Dialog::bounds>);
  Provide(KELDialog_SetBounds, SetBounds);
  Provide(KELDialog_GetLocalRect, [](Dialog* dialog) { return Live(dialog).bounds.MovedTo(0, 0); });
  Provide(KELDialog_Move, [](Dialog* dialog, int32_t left, int32_t top) {
    SetBounds(dialog, Live(dialog).bounds.MovedTo(left, top));
  });
  Provide(KELDialog_GetItem, GetItem);
  Provide(KELDialog_GetNextItem, GetNextItem);
}

}  // namespace host
