/*
 * Exercises the helpers that set and read texts and fill and select lists, on objects of the
 * simulated host. Texts go in as UTF-8 and come back the same way, and Shown writes a flat list as
 * one line with the selected entries in brackets. The selection tests cover list boxes, popups and
 * hierarchies, which keep their selection in different ways. The last tests run the same sequence
 * of calls, UseList, on a null item and with one suite withheld at a time.
 */
#include "ui/kelUtils.h"

#include "DialogTest.h"
#include "common/miZStrings.h"
#include "zolvane/keldialog.h"
#include "zolvane/kelhierarchy.h"
#include "zolvane/kellist.h"

namespace {

using namespace KELUtils;
using testing::ElementsAre;

// Has a type so that the overload for texts is chosen; a bare nullptr could as well be a pointer
// to UTF-16 units.
constexpr ZSConstText kNoText = nullptr;
constexpr ZSUTF16 kUnits[] = {'m', 0xE9, 0};

// Such as "a (b) c", in which b is selected.
std::string Shown(const host::Item* item) {
  std::string shown;
  for (const host::Entry* entry : item->list->entries) {
    shown += entry->separator ? "--" : entry->selected ? "(" + entry->text + ")" : entry->text;
    // Compares pointers, not texts, so two entries with the same text are still told apart. An
    // empty text in front shows as a leading space.
    shown += entry != item->list->entries.back() ? " " : "";
  }
  return shown;
}

class KELUtilsTest : public DialogTest {
 protected:
  host::Item* AddList(const char* type, std::initializer_list<const char*> texts = {}) {
    host::Item* item = host::AddItem(dialog, 9, type);
    for (const char* text : texts) AddStringToItemList(item, Text(text).get(), false, 0);
    return item;
  }

  template <typename Object>
  static void ExpectTextsTravel(Object* object) {
    // The last character lies outside the basic plane and takes two UTF-16 units, so a length
    // counted in characters would cut it off.
    constexpr const char* kText = "Gr\u00FC\u00DFe \U0001F30D";
    SetZSText(object, Text(kText).get());
    EXPECT_EQ(object->text, kText);
    // This form returns a new text, which HostText takes over; the form with two arguments below
    // fills a text that the caller already has.
    const HostText text(GetZSText(object));
    EXPECT_EQ(host::TextAsUtf8(text.get()), kText);

    SetZSText(object, nullptr);
    GetZSText(object, text.get());
    EXPECT_EQ(host::TextAsUtf8(text.get()), "");
  }
};

TEST_F(KELUtilsTest, TextsTravelToAndFromEveryKindOfObject) {
  ExpectTextsTravel(dialog);
  ExpectTextsTravel(AddList(kKELTextEditType));
  ExpectTextsTravel(KELEntry_Create(AddList(kKELListBoxType)->list));
  ExpectTextsTravel(KELListEntry_Create(AddList(kKELHierarchyListBoxType)->hierarchy));
}

TEST_F(KELUtilsTest, OnlyACopyOfTheTextIsTransformed) {
  // Appends a mark, which must appear in the dialog but not in the text that the caller passed.
  host::Replace(ZSExtra_TransformTextInPlace, [](ZSText text) { text->units += u"!"; });
  const HostText text = Text("title");
  SetZSText(dialog, text.get());
  EXPECT_EQ(dialog->text, "title!");
  EXPECT_EQ(host::TextAsUtf8(text.get()), "title");
}

TEST_F(KELUtilsTest, ShortMemoryGivesTheEmptyText) {
  const HostText text = Text("new");
  EXPECT_GT(FailEachAllocation([&] {
              // The old title is put back in each run, so an empty title after a failure shows
              // that it was cleared and not left alone.
              dialog->text = "old";
              SetZSText(dialog, text.get());
              EXPECT_EQ(dialog->text, host::AllocationFailureIsPending() ? "new" : "");
            }),
            1);

  host::FailAllocation(1);
  // The text still holds "new" from above, so an empty result means it was cleared rather than
  // left as it was.
  GetZSText(dialog, text.get());
  EXPECT_EQ(host::TextAsUtf8(text.get()), "");

  const Raising fault(KELDialog_GetTextLength, kErrNoMemory);
  EXPECT_EQ(host::TextAsUtf8(HostText(GetZSText(dialog)).get()), "");
}

TEST_F(KELUtilsTest, TextsComeFromTheStringTable) {
  host::Item* item = AddList(kKELListBoxType);
  SetDialogText(dialog, IDS_YXF_NAME);
  SetItemText(item, IDS_LANGUAGE);
  AddStringToItemList(item, IDS_ABOUT_DEPENDENCIES, false, 0);
  // Inserting sorts, so "ENU" lands before the "None" that was added first.
  InsertStringToItemList(item, IDS_LANGUAGE, true, 0);
  EXPECT_EQ(dialog->text, "Proxy Settings");
  EXPECT_EQ(item->text, "ENU");
  EXPECT_EQ(Shown(item), "(ENU) None");

  // The second id has the same low 16 bits as IDS_LANGUAGE; if it were cut to 16 bits, "ENU" would
  // come back instead of the empty text.
  for (const int32_t unknown : {kmiZStringSize, 0x10000 + IDS_LANGUAGE}) {
    item->text = "old";
    SetItemText(item, unknown);
    EXPECT_EQ(item->text, "");
  }
}

TEST_F(KELUtilsTest, InsertingSortsAndAddingAppends) {
  host::Item* item = AddList(kKELListBoxType, {"a", "z"});
  InsertStringToItemList(item, Text("b").get(), true, 1);
  KELEntryRef second = InsertStringToItemList(item, Text("b").get(), false, 2);
  InsertStringToItemList(item, kUnits, false, 3);
  InsertStringToItemList(item, kNoText, false, 4);
  // A null text counts as empty and sorts first, hence the leading space. The second "b" goes
  // behind the first one, which is still selected.
  EXPECT_EQ(Shown(item), " a (b) b m\u00E9 z");
  EXPECT_EQ(second->id, 2);

  AddSeparatorToItemList(item);
  EXPECT_EQ(KELEntryRef(AddStringToItemList(item, kUnits, true, 5))->id, 5);
  // Appending ignores the order, so the new entry follows the separator. As it is selected, the
  // earlier "b" loses its selection.
  EXPECT_EQ(Shown(item), " a b b m\u00E9 z -- (m\u00E9)");

  RemoveAllEntries(item);
  EXPECT_EQ(SelectAllEntries(item, true), 0);
}

TEST_F(KELUtilsTest, InsertingLeaksNothingWhenItRaises) {
  host::Item* item = AddList(kKELListBoxType, {"a"});
  // The comparison is needed to find the place for the new entry, so raising there stops the
  // insertion halfway, and the list must stay as it was.
  const Raising fault(ZSExtra_CompareTexts, kErrGeneral);
  EXPECT_EQ(Guarded([&] { InsertStringToItemList(item, kUnits, false, 0); }), kErrGeneral);
  EXPECT_EQ(Shown(item), "a");
}

TEST_F(KELUtilsTest, AListBoxSelectsOneEntryUnlessItsStyleAllowsSeveral) {
  host::Item* item = AddList(kKELListBoxType, {"a", "b", "c"});
  EXPECT_EQ(GetIndexOfSelectedEntry(item), -1);
  // Selecting all entries works even without the multiple style, and deselecting one leaves the
  // others. The index is then that of the first selected entry, 1.
  EXPECT_EQ(SelectAllEntries(item, true), 3);
  SmartSelect(item->list->entries[0], false);
  EXPECT_EQ(Shown(item), "a (b) (c)");
  EXPECT_EQ(GetIndexOfSelectedEntry(item), 1);

  SetSelectedEntryByIndex(item, 0);
  // The index 3 is one past the end and "absent" matches nothing; both must leave the selection on
  // "a".
  SetSelectedEntryByIndex(item, 3);
  SetSelectedEntryByText(item, Text("absent").get());
  EXPECT_EQ(Shown(item), "(a) b c");

  // With this style a new selection is added to the earlier one instead of replacing it.
  item->style = kKELMultiSelectStyle;
  SetSelectedEntryByText(item, Text("c").get());
  EXPECT_EQ(Shown(item), "(a) b (c)");
}

TEST_F(KELUtilsTest, APopupSelectsByItsActiveEntry) {
  const std::pair<const char*, const char*> cases[] = {{kKELPopupListType, "untouched"},
                                                       {kKELScrollingPopupListType, "untouched"},
                                                       {kKELTextEditPopupType, "typed"},
                                                       {kKELTextEditScrollingPopupType, "typed"}};
  for (const auto& [type, withoutEntry] : cases) {
    SCOPED_TRACE(type);
    host::Item* item = AddList(type, {"a", "b"});
    host::Type(item, "typed");
    const HostText text = Text("untouched");
    // Without an active entry a plain popup leaves the text of the caller alone, while one with an
    // edit field gives what was typed.
    GetTextOfSelectedEntry(item, text.get());
    EXPECT_EQ(host::TextAsUtf8(text.get()), withoutEntry);

    SetSelectedEntryByIndex(item, 0);
    SetSelectedEntryByText(item, Text("b").get());
    GetTextOfSelectedEntry(item, text.get());
    EXPECT_EQ(host::TextAsUtf8(text.get()), "b");
    // A popup doesn't mark its entries as selected, so there are no brackets, though "b" is the
    // active one.
    EXPECT_EQ(Shown(item), "a b");
  }
}

TEST_F(KELUtilsTest, AHierarchyHasOneSelectionAcrossItsLevels) {
  host::Item* item = AddList(kKELHierarchyListBoxType);
  const auto add = [](host::HierarchyList* list, const char* text) -> host::ListEntry* {
    return AddStringToItemHierarchyList(list, Text(text).get(), true, 7);
  };
  host::ListEntry* first = add(item->hierarchy, "first");
  host::ListEntry* second = add(item->hierarchy, "second");
  host::ListEntry* cousin = add(host::ChildList(first), "cousin");
  host::ListEntry* deep = add(host::ChildList(add(host::ChildList(second), "child")), "deep");
  // Each entry was selected as it was added, and each took the selection from the one before, even
  // on another level; only the last one, "deep", keeps it.
  EXPECT_EQ(KELHierarchyList_GetSelectedCountDeep(item->hierarchy), 1);
  EXPECT_TRUE(deep->selected && deep->text == "deep" && deep->id == 7);

  item->style = kKELMultiSelectStyle;
  SmartSelect(cousin, true);
  EXPECT_TRUE(deep->selected && cousin->selected);

  RemoveAllEntries(item);
  EXPECT_THAT(item->hierarchy->entries, ElementsAre());
}

// Every function, on an item whose selection is out of reach.
void UseList(IKELItem item) {
  const HostText text = Text("a");
  SetItemText(item, IDS_LANGUAGE);
  InsertStringToItemList(item, text.get(), true, 1);
  AddStringToItemList(item, kUnits, true, 2);
  AddSeparatorToItemList(item);
  SelectAllEntries(item, true);
  SetSelectedEntryByText(item, text.get());
  GetTextOfSelectedEntry(item, text.get());
  EXPECT_EQ(GetIndexOfSelectedEntry(item), -1);
  SetTextAndResize(item, text.get(), nullptr, true, true);
  RemoveAllEntries(item);
}

TEST_F(KELUtilsTest, ANullItemHasNoEntries) {
  UseList(nullptr);
  EXPECT_EQ(KELEntryRef(AddStringToItemList(nullptr, kNoText, true, 0)), nullptr);
  EXPECT_EQ(KELListEntryRef(AddStringToItemHierarchyList(nullptr, kNoText, true, 0)), nullptr);
}

class KELUtilsWithout : public DialogTest, public testing::WithParamInterface<const char*> {};

TEST_P(KELUtilsWithout, NothingIsSelected) {
  host::Withhold(std::string("KEL ") + GetParam() + " Suite");
  // The entry is made by hand, since the helpers can't add one without the suite. It really is
  // selected, so the -1 that UseList expects comes from the withheld suite and not from an empty
  // selection.
  host::Item* item = host::AddItem(dialog, 9, kKELListBoxType);
  auto* entry = item->list->entries.emplace_back(host::New<host::Entry>());
  entry->list = item->list;
  entry->selected = true;
  UseList(item);
}

INSTANTIATE_TEST_SUITE_P(Suite, KELUtilsWithout, testing::Values("Item", "List", "Entry"));

}  // namespace
