/*
 * Turns clicks, edits and drags into calls to procedures. At most one edit is pending, in
 * `gEditedItem`, until a click, an edit of another item or a request from a plug-in commits it.
 * The default handlers pass a notifier upwards, and the dialog's own records the answer that a
 * modal run waits for.
 */
#include "host/dialogs/Events.h"

#include <cstdlib>

#include "host/dialogs/Elements.h"
#include "zolvane/keldialog.h"

namespace host {
namespace {

Item* gEditedItem = nullptr;

// A number too large to hold comes out as the largest.
std::optional<int64_t> ParseNumber(const std::string& text) {
  char* end = nullptr;
  const int64_t value = std::strtoll(text.c_str(), &end, 10);
  // Empty text needs its own test: `end` then points at the terminator, and the text would pass as
  // 0. "12a" stops at the "a" and is no number.
  if (text.empty() || *end != '\0') return std::nullopt;
  return value;
}

}  // namespace

bool IsUsable(const Item* item) {
  return Live(item).enabled && item->visible && (item->parent == nullptr || IsUsable(item->parent));
}

void Click(Item* item) {
  if (!IsUsable(item) || !Act(item, {kKELButtonDownAction})) return;
  // A refused click has returned by now and leaves the edit pending. The commit may run plug-in
  // code, so the item is checked again below.
  CommitEdit();
  if (Live(item).type == kKELRadioButtonType) SetChecked(item, true);
  Notify(item, {kKELUserChangedNotifier, item});
}

void Edit(Item* item, std::string_view text) {
  if (!IsUsable(item)) return;
  if (item != gEditedItem) CommitEdit();
  Live(item).text = text;
  gEditedItem = item;
}

void CommitEdit() {
  // Cleared before the notifier goes out, so a procedure that commits again finds nothing pending.
  Item* item = std::exchange(gEditedItem, nullptr);
  if (item == nullptr) return;
  // With a range of 1 to 10 and a value of 5, "50" becomes 10 and "abc" becomes 5.
  if (item->number) SetNumber(item, ParseNumber(item->text).value_or(item->number->value));
  Notify(item, {kKELUserChangedNotifier, item});
}

void ForgetEdit(const Item* item) {
  if (item == gEditedItem) gEditedItem = nullptr;
}

void Type(Item* item, std::string_view text) {
  Edit(item, text);
  CommitEdit();
}

void Drag(Dialog* dialog, int32_t left, int32_t top) {
  // Stored directly and not by SetBounds, so a drag sends its own notifier and no bounds-changed
  // one.
  dialog->bounds = Live(dialog).bounds.MovedTo(left, top);
  Notify(dialog, {kKELWindowMovedByDragNotifier});
}

void DefaultNotify(Entry* entry, Notifier* notifier) { Notify(Live(entry).list->item, *notifier); }

void DefaultNotify(ListEntry* entry, Notifier* notifier) {
  Notify(Live(entry).list->item, *notifier);
}

void DefaultNotify(Item* item, Notifier* notifier) {
  if (Live(item).parent != nullptr) return Notify(item->parent, *notifier);
  Notify(item->dialog, *notifier);
}

void DefaultNotify(Dialog* dialog, Notifier* notifier) {
  if (notifier->type != kKELUserChangedNotifier || notifier->item == nullptr) return;
  const int32_t id = Live(notifier->item).id;
  if (id == kKELOKItem || id == kKELCancelItem) Live(dialog).endedBy = id;
}

void ProvideEvents() {
  Provide(KELHost_PrepareDialogCommit, CommitEdit);
  Provide(KELNotifier_GetItem, [](Notifier* notifier) { return notifier->item; });
  Provide(KELNotifier_IsType,
          [](Notifier* notifier, const char* type) -> ZSBool { return notifier->type == type; });
  Provide(KELTracker_GetAction, [](Tracker* tracker) { return tracker->action; });
  Provide(KELTracker_GetVirtualKey, [](Tracker* tracker) { return tracker->virtualKey; });
}

}  // namespace host
