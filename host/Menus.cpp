/*
 * Counts references to plug-in menu items and calls back into the plug-in for their action and
 * state. An item starts with its creator's reference, each menu it is added to takes another, and
 * the release that reaches zero deletes it. Until procedures are bound, an item does nothing when
 * chosen, is enabled and is unmarked.
 */
#include "host/Menus.h"

#include "host/Heap.h"
#include "host/Tables.h"
#include "host/Texts.h"

namespace host {
namespace {

bool Ask(const Bound<ZVPredicateProc>& predicate, bool fallback) {
  bool answer = fallback;
  if (predicate.procedure != nullptr) {
    CallPlugin([&] { answer = predicate.procedure(predicate.clientData) != 0; });
  }
  return answer;
}

ZVMenuItem NewMenuItem(ZSConstText title, const char* name, ZVMenu submenu, uint16_t option,
                       int8_t shortcut, int16_t flags, ZVIcon icon, ZSExtension owner) {
  if (name == nullptr || owner == nullptr) throw Raised{kErrBadArgument};
  return New<_t_ZVMenuItemRec>(TextAsUtf8(title), name, submenu, option, shortcut, flags, icon);
}

void ReleaseMenuItem(ZVMenuItem item) {
  if (--Live(item).references == 0) Delete(item);
}

void AddMenuItem(ZVMenu menu, ZVMenuItem item, int32_t position) {
  if (menu == nullptr) throw Raised{kErrBadArgument};
  // The menu's own reference, which its destructor gives back; the caller still holds the one it
  // had.
  ++Live(item).references;
  std::vector<ZVMenuItem>& items = menu->items;
  // Any position outside the list appends: with three items, 1 inserts before the second, while -1
  // and 3 both go to the end.
  const bool isInside = position >= 0 && position < std::ssize(items);
  items.insert(isInside ? items.begin() + position : items.end(), item);
}

// The slot is a template argument, so one body serves all four setters.
template <auto field, typename Procedure>
void Bind(ZVMenuItem item, Procedure procedure, void* clientData) {
  Live(item).*field = {procedure, clientData};
}

}  // namespace

void ProvideMenus() {
  Provide(ZolvView_NewMenuItem, NewMenuItem);
  Provide(ZolvView_ReleaseMenuItem, ReleaseMenuItem);
  Provide(ZolvView_AddMenuItem, AddMenuItem);
  Provide(ZolvView_SetMenuItemExecuteProc, Bind<&_t_ZVMenuItemRec::execute>);
  Provide(ZolvView_SetMenuItemEnabledProc, Bind<&_t_ZVMenuItemRec::enabled>);
  Provide(ZolvView_SetMenuItemMarkedProc, Bind<&_t_ZVMenuItemRec::marked>);
  Provide(ZolvView_SetMenuItemProc4, Bind<&_t_ZVMenuItemRec::fourth>);
}

}  // namespace host

void _t_ZVMenuItemRec::Choose() const {
  if (execute.procedure == nullptr || !IsEnabled()) return;
  host::CallPlugin([&] { execute.procedure(execute.clientData); });
}

bool _t_ZVMenuItemRec::IsEnabled() const { return host::Ask(enabled, true); }

bool _t_ZVMenuItemRec::IsMarked() const { return host::Ask(marked, false); }

_t_ZVMenuRec::~_t_ZVMenuRec() {
  for (ZVMenuItem item : items) host::ReleaseMenuItem(item);
}
