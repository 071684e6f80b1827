#include <type_traits>

#include "common/Guard.h"
#include "common/HostOwners.h"
#include "common/miUtils.h"
#include "ui/KELEntries.h"
#include "ui/kelUtils.h"
#include "ui/kelUtilsStrings.h"

namespace KELUtils {
namespace {

constexpr int16_t kEntryStringSize = 512;

enum class ListKind { Popup = 1, ListBox = 2, TextEditPopup = 3 };

ListKind iGetListType(IKELItem item) {
  const char* type = item != nullptr ? KELItem_GetItemType(item) : nullptr;
  const auto is = [&](const char* name) { return type != nullptr && miStrcmp(type, name) == 0; };
  if (is(kKELListBoxType)) return ListKind::ListBox;
  if (is(kKELTextEditPopupType) || is(kKELTextEditScrollingPopupType)) {
    return ListKind::TextEditPopup;
  }
  return ListKind::Popup;
}

KELListRef ListOf(IKELItem item) { return item != nullptr ? KELItem_GetList(item) : nullptr; }

template <typename ListRef>
int32_t CountOf(ListRef list) {
  return list != nullptr ? KELSuiteOf<ListRef>::GetEntryCount(list) : 0;
}

int32_t CompareEntryWith(KELEntryRef entry, ZSConstText text) {
  ZSText entryText = GetZSText(entry);
  return WhileOwning<HostText>(entryText, [&] { return ZSExtra_CompareTexts(entryText, text); });
}

// The first entry whose order against the text is `wanted`; the number of entries when none is.
int32_t FindIndex(KELListRef list, ZSConstText text, bool (*wanted)(int32_t order)) {
  int32_t index = 0;
  while (index < CountOf(list) && !wanted(CompareEntryWith(KELList_GetEntry(list, index), text))) {
    ++index;
  }
  return index;
}

// An entry without a text yet.
template <typename ListRef>
auto NewEntry(ListRef list, int32_t index, int32_t id) {
  const auto entry = list != nullptr ? KELSuiteOf<ListRef>::InsertEntry(list, index) : nullptr;
  if (entry != nullptr) KELSuiteOf<std::remove_const_t<decltype(entry)>>::SetID(entry, id);
  return entry;
}

template <typename ListRef>
auto Insert(ListRef list, int32_t index, ZSConstText text, bool select, int32_t id) {
  const auto entry = NewEntry(list, index, id);
  SetZSText(entry, text);
  if (select) SmartSelect(entry, true);
  return entry;
}

template <typename ListRef>
void RemoveAll(ListRef list) {
  for (int32_t left = CountOf(list); left > 0; --left) KELSuiteOf<ListRef>::RemoveEntry(list, 0);
}

KELListRef RootOf(KELListRef list) { return list; }

KELHierarchyListRef RootOf(KELHierarchyListRef list) {
  while (KELListEntryRef parent = KELHierarchyList_GetParentEntry(list)) {
    list = KELListEntry_GetList(parent);
  }
  return list;
}

template <typename Ref, typename ListRef>
void ClearSingleSelection(ListRef list) {
  using List = KELSuiteOf<ListRef>;
  KELItemRef item = list != nullptr ? List::GetItem(list) : nullptr;
  if (item == nullptr || (KELItem_GetItemStyle(item) & kKELMultiSelectStyle) != 0) return;
  const ListRef root = RootOf(list);
  while (List::GetSelectedCount(root) > 0) {
    const Ref selected = List::GetSelectedEntry(root, 0);
    if (selected == nullptr) return;
    KELSuiteOf<Ref>::Select(selected, false);
  }
}

template <typename Ref>
void Select(KELHandle<Ref> entry, bool select) {
  if (entry == nullptr) return;
  if (select) ClearSingleSelection<Ref>(KELSuiteOf<Ref>::GetList(entry));
  KELSuiteOf<Ref>::Select(entry, select);
}

}  // namespace

IKELEntry InsertStringToItemList(IKELItem item, ZSConstText text, bool select, int32_t id) {
  KELListRef list = ListOf(item);
  const auto sortsAfter = [](int32_t order) { return order > 0; };
  return Insert(list, text != nullptr ? FindIndex(list, text, sortsAfter) : 0, text, select, id);
}

IKELEntry InsertStringToItemList(IKELItem item, int32_t stringId, bool select, int32_t id) {
  ZSText text = TextOfString<kEntryStringSize>(stringId).release();
  return WhileOwning<HostText>(text,
                               [&] { return InsertStringToItemList(item, text, select, id); });
}

IKELEntry InsertStringToItemList(IKELItem item, const ZSUTF16* units, bool select, int32_t id) {
  ZSText text = units != nullptr ? ZSExtra_TextFromUnicode(units, kZSUTF16Host) : nullptr;
  return WhileOwning<HostText>(text,
                               [&] { return InsertStringToItemList(item, text, select, id); });
}

IKELEntry AddStringToItemList(IKELItem item, ZSConstText text, bool select, int32_t id) {
  return Insert(ListOf(item), kKELEndOfList, text, select, id);
}

IKELEntry AddStringToItemList(IKELItem item, int32_t stringId, bool select, int32_t id) {
  ZSText text = TextOfString<kEntryStringSize>(stringId).release();
  return WhileOwning<HostText>(text, [&] { return AddStringToItemList(item, text, select, id); });
}

IKELEntry AddStringToItemList(IKELItem item, const ZSUTF16* units, bool select, int32_t id) {
  KELEntryRef entry = NewEntry(ListOf(item), kKELEndOfList, id);
  if (entry != nullptr && units != nullptr) KELEntry_SetTextUnicode(entry, units);
  if (select) SmartSelect(entry, true);
  return entry;
}

IKELListEntry AddStringToItemHierarchyList(IKELHierarchyList list, ZSConstText text, bool select,
                                           int32_t id) {
  return Insert<KELHierarchyListRef>(list, kKELEndOfList, text, select, id);
}

IKELEntry AddSeparatorToItemList(IKELItem item) {
  KELEntryRef entry = NewEntry(ListOf(item), kKELEndOfList, 0);
  if (entry != nullptr) KELEntry_SetSeparator(entry, true);
  return entry;
}

void RemoveAllEntries(IKELItem item) {
  if (item == nullptr) return;
  RemoveAll(ListOf(item));
  RemoveAllEntriesFromHierarchy(KELItem_GetHierarchyList(item));
}

void RemoveAllEntriesFromHierarchy(IKELHierarchyList list) { RemoveAll<KELHierarchyListRef>(list); }

IKELEntry GetSelectedEntry(IKELItem item) {
  KELListRef list = ListOf(item);
  if (list == nullptr) return nullptr;
  if (iGetListType(item) == ListKind::ListBox) return KELList_GetSelectedEntry(list, 0);
  return KELList_GetActiveEntry(list);
}

int32_t GetIndexOfSelectedEntry(IKELItem item) {
  const IKELEntry entry = GetSelectedEntry(item);
  return entry != nullptr && getKELEntry() != nullptr ? KELEntry_GetIndex(entry) : kNoIndex;
}

void GetTextOfSelectedEntry(IKELItem item, ZSText text) {
  if (const IKELEntry entry = GetSelectedEntry(item)) return GetZSText(entry, text);
  if (iGetListType(item) == ListKind::TextEditPopup) GetZSText(item, text);
}

void SetSelectedEntryByIndex(IKELItem item, int32_t index) {
  KELListRef list = ListOf(item);
  KELEntryRef entry = list != nullptr ? KELList_GetEntry(list, index) : nullptr;
  if (entry == nullptr) return;
  if (iGetListType(item) == ListKind::ListBox) return SmartSelect(entry, true);
  KELEntry_Activate(entry, true);
}

void SetSelectedEntryByText(IKELItem item, ZSConstText text) {
  if (text == nullptr) return;
  const auto equal = [](int32_t order) { return order == 0; };
  SetSelectedEntryByIndex(item, FindIndex(ListOf(item), text, equal));
}

int32_t SelectAllEntries(IKELItem item, bool select) {
  KELListRef list = ListOf(item);
  const int32_t count = CountOf(list);
  for (int32_t index = 0; index < count; ++index) {
    KELEntry_Select(KELList_GetEntry(list, index), select);
  }
  return count;
}

void SmartSelect(IKELEntry entry, bool select) { Select(entry, select); }
void SmartSelect(IKELListEntry entry, bool select) { Select(entry, select); }

}  // namespace KELUtils
