// What the user does to a dialog, and how that reaches the procedures of plug-ins.
//
// An error that a procedure raises comes out of these functions as `Raised`.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/Heap.h"
#include "host/dialogs/Tree.h"

// There are no pixels: an object adds its text to the picture, and an image its own picture in
// square brackets.
struct _Opaque_KELDrawer {
  static constexpr std::string_view kKind = "drawer";

  ZSRect bounds = {};
  KELFont font = host::kDialogFont;
  std::string picture = {};
};

namespace host {

using Drawer = _Opaque_KELDrawer;

// Whether the item and all above it are enabled and visible. The user can act on no other.
bool IsUsable(const Item* item);

// Presses a push button, or turns a radio button on.
void Click(Item* item);

// Replaces a field's text. Nobody hears of it until the edit is committed, at the latest by a
// click or an edit elsewhere. A numeric field then keeps to its range, and goes back to its value
// when the text is no number.
void Edit(Item* item, std::string_view text);
void CommitEdit();
// An edit, committed.
void Type(Item* item, std::string_view text);

void Drag(Dialog* dialog, int32_t left, int32_t top);

template <typename Object>
const Procedures<Object>& ProceduresOf(Object* object) {
  if constexpr (std::is_base_of_v<Procedures<Object>, Object>) {
    return Live(object);
  } else {
    return *Live(object).list;
  }
}

template <typename Object>
void DefaultDraw(Object* object, Drawer* drawer) {
  Live(drawer).picture += Live(object).text;
}

template <typename Object>
ZSBool DefaultTrack(Object* object, Tracker*) {
  return !Live(object).dying;
}

// A notifier travels from an entry to its item, up through the item's parents and to the dialog,
// which OK or Cancel then ends. A procedure stops it by not calling the default.
void DefaultNotify(Entry* entry, Notifier* notifier);
void DefaultNotify(ListEntry* entry, Notifier* notifier);
void DefaultNotify(Item* item, Notifier* notifier);
void DefaultNotify(Dialog* dialog, Notifier* notifier);

// Calls a plug-in's procedure, or `fallback` when there is none.
template <typename Object, typename Event>
void Deliver(void (*procedure)(Object*, Event*), void (*fallback)(Object*, Event*), Object* object,
             Event* event) {
  if (procedure == nullptr) return fallback(object, event);
  CallPlugin([&] { procedure(object, event); });
}

template <typename Object>
void Notify(Object* object, Notifier notifier) {
  Deliver<Object, Notifier>(ProceduresOf(object).notifyProc, DefaultNotify, object, &notifier);
}

// Offers an action of the user to the track procedure, and answers whether it is to be handled.
template <typename Object>
bool Act(Object* object, Tracker tracker) {
  const auto procedure = ProceduresOf(object).trackProc;
  if (procedure == nullptr) return DefaultTrack(object, &tracker);
  bool answer = false;
  CallPlugin([&] { answer = procedure(object, &tracker); });
  return answer;
}

// The picture that the object draws of itself.
template <typename Object>
std::string Draw(Object* object, ZSRect bounds = {}) {
  const std::unique_ptr<Drawer, void (*)(Drawer*)> drawer(New<Drawer>(bounds), Delete<Drawer>);
  Deliver<Object, Drawer>(ProceduresOf(object).drawProc, DefaultDraw, object, drawer.get());
  return drawer->picture;
}

}  // namespace host
