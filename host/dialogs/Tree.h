// The dialog manager's state: dialogs own items, items own lists, and lists own entries.
//
// A handle that a plug-in holds is the address of one of these records, and all of them are in the
// ledger. Whoever builds or shows a dialog reads and writes the fields directly, but leaves the
// links between records to the functions here. Those raise when memory is short.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zolvane/kel.h"
#include "zolvane/uit.h"

namespace host {

using Dialog = _Opaque_KELDialog;
using Item = _Opaque_KELItem;
using List = _Opaque_KELList;
using Entry = _Opaque_KELEntry;
using HierarchyList = _Opaque_KELHierarchyList;
using ListEntry = _Opaque_KELListEntry;
using Notifier = _Opaque_KELNotifier;
using Tracker = _Opaque_KELTracker;

// Fonts have a fixed pitch. A font's number is its line height, which is twice its pitch.
inline constexpr KELFont kDialogFont = 16;
inline constexpr int32_t kDialogPitch = kDialogFont / 2;

// What dialogs, items and entries have in common.
struct Element {
  std::string text;  // UTF-8.
  void* userData = nullptr;
  bool dying = false;
};

template <typename Object>
struct Procedures {
  KELDrawProc<Object*> drawProc = nullptr;
  KELTrackProc<Object*> trackProc = nullptr;
  KELNotifyProc<Object*> notifyProc = nullptr;
  KELDestroyProc<Object*> destroyProc = nullptr;
};

template <typename EntryType>
struct ListOf : Procedures<EntryType> {
  Item* item = nullptr;
  std::vector<EntryType*> entries;
  void* userData = nullptr;
};

template <typename ListType>
struct EntryOf : Element {
  ListType* list = nullptr;
  int32_t id = 0;
  bool selected = false;
};

// The state of a numeric field, whose text shows the value.
struct Number {
  int32_t value = 0;
  int32_t minimum = std::numeric_limits<int32_t>::min();
  int32_t maximum = std::numeric_limits<int32_t>::max();
  int32_t precision = 0;
  int32_t style = 0;
};

}  // namespace host

struct _Opaque_KELDialog : host::Element, host::Procedures<host::Dialog> {
  static constexpr std::string_view kKind = "dialog";

  ZSRect bounds = {};
  int32_t style = 0;
  bool visible = true;
  bool updating = true;
  std::optional<int32_t> endedBy;  // The OK or Cancel item, once it has been accepted.
  std::vector<host::Item*> items;  // At every depth, oldest first.
};

// An item is its own toolkit item and visual object.
struct _Opaque_UITItem {};
struct _Opaque_UITVisualObject {};
struct _Opaque_KELItem : _Opaque_UITItem,
                         _Opaque_UITVisualObject,
                         host::Element,
                         host::Procedures<host::Item> {
  static constexpr std::string_view kKind = "item";

  host::Dialog* dialog = nullptr;
  host::Item* parent = nullptr;
  std::vector<host::Item*> children;
  bool isRow = false;  // Its children stand side by side, rather than one below the other.

  int32_t id = 0;
  std::string type;
  int32_t style = 0;
  KELFont font = host::kDialogFont;
  ZSRect bounds = {};
  bool visible = true;
  bool enabled = true;

  bool checked = false;
  int32_t radioGroup = 0;
  std::optional<host::Number> number;
  host::List* list = nullptr;
  host::HierarchyList* hierarchy = nullptr;

  // The toolkit knows only the items of a tree, and the dialog manager only those with a type.
  bool IsInTree() const { return parent != nullptr || !children.empty() || IsPane(); }
  bool IsPane() const { return type.empty(); }
};

struct _Opaque_KELList : host::ListOf<host::Entry> {
  static constexpr std::string_view kKind = "list";
};

struct _Opaque_KELEntry : host::EntryOf<host::List> {
  static constexpr std::string_view kKind = "entry";

  bool active = false;
  bool separator = false;
};

struct _Opaque_KELHierarchyList : host::ListOf<host::ListEntry> {
  static constexpr std::string_view kKind = "hierarchy list";

  host::ListEntry* parentEntry = nullptr;
};

struct _Opaque_KELListEntry : host::EntryOf<host::HierarchyList> {
  static constexpr std::string_view kKind = "hierarchy entry";

  host::HierarchyList* children = nullptr;
};

struct _Opaque_KELNotifier {
  std::string_view type;
  host::Item* item = nullptr;
};

struct _Opaque_KELTracker {
  int32_t action = 0;
  uint32_t virtualKey = 0;
};

namespace host {

Dialog* NewDialog(ZSRect bounds = {});
// Runs the init procedure, if any, of a dialog whose items are in place, and answers what it
// answered or raised. On an error the dialog is destroyed.
[[nodiscard]] ZSErrorCode InitDialog(Dialog* dialog, KELInitProc<Dialog*> init, void* userData);

// An item of a type that has entries gets its list.
Item* AddItem(Dialog* dialog, int32_t id, std::string_view type, ZSRect bounds = {});
Item* AddChild(Item* parent, int32_t id, std::string_view type, ZSRect bounds = {});
// A container that only the toolkit knows. Its notify procedure hears what its children pass on.
Item* AddPane(Dialog* dialog, ZSRect bounds = {});
// Null takes the item out of its tree.
void SetParent(Item* item, Item* parent);

// Null when there is no such item.
Item* FindItem(const Dialog* dialog, int32_t id);
Item* FindItem(Item* root, int32_t id);

// These keep the rules between fields, and notify nobody.
void SetChecked(Item* item, bool checked);
void SetNumber(Item* item, int64_t value);

// The list beneath an entry, made on first use.
HierarchyList* ChildList(ListEntry* entry);

void Destroy(Dialog* dialog);
void Destroy(Item* item);
void Destroy(Entry* entry);
void Destroy(ListEntry* entry);

struct DialogDestroyer {
  void operator()(Dialog* dialog) const { Destroy(dialog); }
};
using OwnedDialog = std::unique_ptr<Dialog, DialogDestroyer>;

}  // namespace host
