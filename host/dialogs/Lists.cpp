/*
 * Keeps the lists and hierarchy lists of dialog items, and offers them to plug-ins. The same
 * templates serve both kinds, and `PROVIDE_LIST` binds them to the procedures of each. List and
 * entry point at each other, so inserting sets both links and destroying takes the entry out of
 * its list. Being selected or active is a flag on the entry, found by searching, so no stored
 * index can go stale when entries come and go.
 */
#include "host/dialogs/Elements.h"
#include "zolvane/kelhierarchy.h"
#include "zolvane/kellist.h"

namespace host {
namespace {

// Null when memory is short.
template <typename EntryType, typename ListType>
EntryType* InsertEntry(ListType* list, int32_t index) {
  std::vector<EntryType*>& entries = Live(list).entries;
  if (index == kKELEndOfList) index = Count(entries);
  // An index equal to the count is valid and appends: with three entries, 0 to 3 are accepted.
  if (index < 0 || index > Count(entries)) throw Raised{kErrBadArgument};
  auto* entry = NewOrNull<EntryType>();
  // The list is still untouched here, so running short of memory leaves it as it was.
  if (entry == nullptr) return nullptr;
  entry->list = list;
  entries.insert(entries.begin() + index, entry);
  return entry;
}

template <typename ListType>
void RemoveEntry(ListType* list, int32_t index) {
  auto* entry = At(Live(list).entries, index);
  if (entry == nullptr) throw Raised{kErrBadArgument};
  // The overload for the entry's type also takes it out of `entries`, so nothing is erased here.
  Destroy(entry);
}

// In the order in which the list shows them.
template <typename EntryType>
std::vector<EntryType*> Selection(const ListOf<EntryType>& list) {
  std::vector<EntryType*> selection;
  for (EntryType* entry : list.entries) {
    if (entry->selected) selection.push_back(entry);
    // Goes into the child list whether or not the entry itself is selected, and puts a parent
    // before its children. If A is unselected but its child A1 is selected, and B follows A and is
    // selected, the result is A1, B. Flat entries have no `children` field, hence the compile-time
    // test.
    if constexpr (std::is_same_v<EntryType, ListEntry>) {
      if (entry->children == nullptr) continue;
      std::ranges::copy(Selection(*entry->children), std::back_inserter(selection));
    }
  }
  return selection;
}

template <typename ListType>
int32_t GetSelectedCount(ListType* list) {
  return Count(Selection(Live(list)));
}

Entry* GetActiveEntry(List* list) {
  const auto found = std::ranges::find_if(Live(list).entries, &Entry::active);
  return found != list->entries.end() ? *found : nullptr;
}

void Activate(Entry* entry, ZSBool activate) {
  Entry* previous = GetActiveEntry(Live(entry).list);
  // Clearing comes before setting, because `previous` may be `entry` itself, which must end up
  // active. This keeps at most one entry of a list active. Deactivating an entry leaves the others
  // alone.
  if (activate && previous != nullptr) previous->active = false;
  entry->active = activate;
}

int32_t GetIndex(Entry* entry) {
  const std::vector<Entry*>& entries = Live(entry).list->entries;
  // A linear search, so the index reflects insertions and removals made since the entry was
  // created.
  return static_cast<int32_t>(std::ranges::find(entries, entry) - entries.begin());
}

}  // namespace

HierarchyList* ChildList(ListEntry* entry) {
  if (Live(entry).children == nullptr) {
    entry->children = New<HierarchyList>();
    // The nested list takes over the item of the list around it, so asking a list at any depth for
    // its item gives the same answer.
    entry->children->item = entry->list->item;
    entry->children->parentEntry = entry;
  }
  return entry->children;
}

void Destroy(Entry* entry) {
  if (!BeginDestroying(entry)) return;
  // Has to precede `Delete`, or the list would keep a pointer to a freed entry.
  std::erase(entry->list->entries, entry);
  Delete(entry);
}

void Destroy(ListEntry* entry) {
  if (!BeginDestroying(entry)) return;
  // The list beneath goes first, while this entry, its `parentEntry`, still exists. `children` is
  // null if no child list was made.
  DestroyList(entry->children);
  std::erase(entry->list->entries, entry);
  Delete(entry);
}

// Pastes the suite's name onto each procedure's, so `KELList` yields `KELList_InsertEntry`.
// Creating an entry is inserting it at the end. The nth selected entry is looked up in a selection
// gathered anew on each call, so changing a flag between calls shifts the numbering.
#define PROVIDE_LIST(ListSuite, ListType, EntrySuite, EntryType)                            \
  PROVIDE_PROCEDURES(ListSuite##_SetEntry, ListType);                                       \
  Provide(ListSuite##_SetUserData, Set<&ListType::userData>);                               \
  Provide(ListSuite##_GetItem, Get<&ListType::item>);                                       \
  Provide(ListSuite##_GetEntryCount, [](auto* list) { return Count(Live(list).entries); }); \
  Provide(ListSuite##_InsertEntry, InsertEntry<EntryType>);                                 \
  Provide(ListSuite##_RemoveEntry, RemoveEntry);                                            \
  Provide(ListSuite##_GetSelectedEntry,                                                     \
          [](auto* list, int32_t nth) { return At(Selection(Live(list)), nth); });          \
  PROVIDE_ELEMENT(EntrySuite, EntryType);                                                   \
  Provide(EntrySuite##_Create,                                                              \
          [](auto* list) { return InsertEntry<EntryType>(list, kKELEndOfList); });          \
  Provide(EntrySuite##_GetList, Get<&EntryType::list>);                                     \
  Provide(EntrySuite##_SetID, Set<&EntryType::id>);                                         \
  Provide(EntrySuite##_Select, Set<&EntryType::selected>)

void ProvideLists() {
  PROVIDE_LIST(KELList, List, KELEntry, Entry);
  Provide(KELList_GetEntry,
          [](List* list, int32_t index) { return At(Live(list).entries, index); });
  Provide(KELList_GetActiveEntry, GetActiveEntry);
  Provide(KELList_GetSelectedCount, GetSelectedCount);
  Provide(KELEntry_GetIndex, GetIndex);
  Provide(KELEntry_Activate, Activate);
  Provide(KELEntry_SetSeparator, Set<&Entry::separator>);

  PROVIDE_LIST(KELHierarchyList, HierarchyList, KELListEntry, ListEntry);
  Provide(KELHierarchyList_GetParentEntry, Get<&HierarchyList::parentEntry>);
  // `Selection` descends into child lists, so the template that counts a flat list counts deep
  // here.
  Provide(KELHierarchyList_GetSelectedCountDeep, GetSelectedCount);
}

}  // namespace host
