// The viewer's menus.
#pragma once

#include <string>
#include <vector>

#include "zolvane/view.h"

namespace host {

// A plug-in's procedure together with its data.
template <typename Procedure>
struct Bound {
  Procedure procedure = nullptr;
  void* clientData = nullptr;
};

}  // namespace host

struct _t_ZVMenuItemRec {
  static constexpr std::string_view kKind = "menu item";

  // Runs the item, unless it is disabled.
  void Choose() const;
  bool IsEnabled() const;
  bool IsMarked() const;

  std::string title;  // UTF-8.
  std::string name;
  ZVMenu submenu;
  uint16_t option;
  int8_t shortcut;
  int16_t flags;
  ZVIcon icon;

  host::Bound<ZVExecuteProc> execute = {};
  host::Bound<ZVPredicateProc> enabled = {};
  host::Bound<ZVPredicateProc> marked = {};
  host::Bound<ZVPredicateProc> fourth = {};
  int references = 1;
};

// Holds a reference to each of its items.
struct _t_ZVMenuRec {
  _t_ZVMenuRec() = default;
  ~_t_ZVMenuRec();
  _t_ZVMenuRec(const _t_ZVMenuRec&) = delete;
  _t_ZVMenuRec& operator=(const _t_ZVMenuRec&) = delete;

  std::vector<ZVMenuItem> items;
};

namespace host {

using Menu = _t_ZVMenuRec;

void ProvideMenus();

}  // namespace host
