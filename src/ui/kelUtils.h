// Texts, lists and layout of dialogs. A null handle, or a missing suite, makes a function do
// nothing and answer null, no index or an empty text.
#pragma once

#include "ui/KELHandles.h"

namespace KELUtils {

inline constexpr int32_t kNoIndex = -1;

// These never raise. A null text, or one that cannot be converted, sets the empty text.
void SetZSText(IKELDialog dialog, ZSConstText text);
void SetZSText(IKELItem item, ZSConstText text);
void SetZSText(IKELEntry entry, ZSConstText text);
void SetZSText(IKELListEntry entry, ZSConstText text);

// Nor do these. They leave `text` empty when the host fails.
void GetZSText(IKELDialog dialog, ZSText text);
void GetZSText(IKELItem item, ZSText text);
void GetZSText(IKELEntry entry, ZSText text);
void GetZSText(IKELListEntry entry, ZSText text);

// The same into a new text, which the caller destroys. Raises when none can be made.
template <typename Handle>
[[nodiscard]] ZSText GetZSText(Handle source) {
  ZSText text = ZSExtra_NewText();
  GetZSText(source, text);
  return text;
}

// From the string table.
void SetDialogText(IKELDialog dialog, int32_t stringId);
void SetItemText(IKELItem item, int32_t stringId);

// Inserts before the first entry that sorts after the text. A null text goes first.
IKELEntry InsertStringToItemList(IKELItem item, ZSConstText text, bool select, int32_t id);
IKELEntry InsertStringToItemList(IKELItem item, int32_t stringId, bool select, int32_t id);
IKELEntry InsertStringToItemList(IKELItem item, const ZSUTF16* units, bool select, int32_t id);

// These append.
IKELEntry AddStringToItemList(IKELItem item, ZSConstText text, bool select, int32_t id);
IKELEntry AddStringToItemList(IKELItem item, int32_t stringId, bool select, int32_t id);
IKELEntry AddStringToItemList(IKELItem item, const ZSUTF16* units, bool select, int32_t id);
IKELListEntry AddStringToItemHierarchyList(IKELHierarchyList list, ZSConstText text, bool select,
                                           int32_t id);
IKELEntry AddSeparatorToItemList(IKELItem item);

void RemoveAllEntries(IKELItem item);
void RemoveAllEntriesFromHierarchy(IKELHierarchyList list);

// For these, the selected entry of a list box is the first of its selection, and that of any other
// item is its active entry.
IKELEntry GetSelectedEntry(IKELItem item);
int32_t GetIndexOfSelectedEntry(IKELItem item);
// Without such an entry: what was typed into a text-edit popup; otherwise `text` is left as it is.
void GetTextOfSelectedEntry(IKELItem item, ZSText text);
void SetSelectedEntryByIndex(IKELItem item, int32_t index);
void SetSelectedEntryByText(IKELItem item, ZSConstText text);

// Answers the number of entries.
int32_t SelectAllEntries(IKELItem item, bool select);
// Selecting deselects the other entries, unless the item's style allows several.
void SmartSelect(IKELEntry entry, bool select);
void SmartSelect(IKELListEntry entry, bool select);

// Gives the item the height of the text, wrapped to its width. A text that is empty or cannot be
// measured has no height.
void ResizeItemToFitText(IKELItem item, ZSConstText text);

// Sets the text and fits the item to it, or hides the item when the text is empty. What lies below
// moves along, except the items whose ids are in `ignoreList`, which is null or ended by 0. Raises
// when memory is short, and the text is then not set.
void SetTextAndResize(IKELItem item, ZSConstText text, const int32_t* ignoreList, bool allowShrink,
                      bool growDialog);

}  // namespace KELUtils
