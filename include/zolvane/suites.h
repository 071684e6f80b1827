// The suites of the dialog manager (KEL) and of the toolkit beneath it (UIT).
//
// A plug-in keeps each suite in a variable and reaches it through a getter, which it defines. The
// getter answers null for a suite that the host did not deliver, and then the suite's entries do
// nothing and answer zero.
#pragma once

#include "zolvane/entry.h"

// Applies X(prefix of the entries, name, version, variable, getter) to each suite.
#define ZOLV_DIALOG_SUITES(X)                                                                     \
  X(KELBasic, "KEL Basic Suite", 8, sKELBasic, getKELBasic)                                       \
  X(KELHost, "KEL Host Suite", 6, sKELHost, getKELHost)                                           \
  X(KELDialog, "KEL Dialog Suite", 9, sKELDialog, getKELDialog)                                   \
  X(KELItem, "KEL Item Suite", 9, sKELItem, getKELItem)                                           \
  X(KELList, "KEL List Suite", 4, sKELList, getKELList)                                           \
  X(KELEntry, "KEL Entry Suite", 6, sKELEntry, getKELEntry)                                       \
  X(KELImage, "KEL Image Suite", 2, sKELImage, getKELImage)                                       \
  X(KELDrawer, "KEL Drawer Suite", 5, sKELDrawer, getKELDrawer)                                   \
  X(KELNotifier, "KEL Notifier Suite", 2, sKELNotifier, getKELNotifier)                           \
  X(KELTracker, "KEL Tracker Suite", 1, sKELTracker, getKELTracker)                               \
  X(KELHierarchyList, "KEL Hierarchy List Suite", 5, sKELHierarchyList, getKELHierarchyList)      \
  X(KELListEntry, "KEL List Entry Suite", 4, sKELListEntry, getKELListEntry)                      \
  X(UITCheckBox, "UIT CheckBox Suite", 3, sUITCheckBoxSuite, getUITCheckBoxSuite)                 \
  X(UITEnviron, "UIT Environ Suite", 1, sUITEnvironSuite, getUITEnvironSuite)                     \
  X(UITEventTranslator, "UIT Event Suite", 2, sUITEventTranslatorSuite,                           \
    getUITEventTranslatorSuite)                                                                   \
  X(UITGroupBox, "UIT GroupBox Suite", 2, sUITGroupBoxSuite, getUITGroupBoxSuite)                 \
  X(UITHierarchyListBox, "UIT HierarchyListBox Suite", 3, sUITHierarchyListBoxSuite,              \
    getUITHierarchyListBoxSuite)                                                                  \
  X(UITID, "UIT ID Suite", 1, sUITIDSuite, getUITIDSuite)                                         \
  X(UITImage, "UIT Image Suite", 2, sUITImageSuite, getUITImageSuite)                             \
  X(UITItem, "UIT Item Suite", 3, sUITItemSuite, getUITItemSuite)                                 \
  X(UITMultiColumnListView, "UIT Multi Column List View Suite", 3, sUITMultiColumnListViewSuite,  \
    getUITMultiColumnListViewSuite)                                                               \
  X(UITPane, "UIT Pane Suite", 2, sUITPaneSuite, getUITPaneSuite)                                 \
  X(UITPicturePushButton, "UIT PicturePushButton Suite", 3, sUITPicturePushButtonSuite,           \
    getUITPicturePushButtonSuite)                                                                 \
  X(UITPictureStatic, "UIT PictureStatic Suite", 2, sUITPictureStaticSuite,                       \
    getUITPictureStaticSuite)                                                                     \
  X(UITPopupList, "UIT PopupList Suite", 2, sUITPopupListSuite, getUITPopupListSuite)             \
  X(UITPushButton, "UIT PushButton Suite", 2, sUITPushButtonSuite, getUITPushButtonSuite)         \
  X(UITRadioButtonGroup, "UIT RadioButtonGroup Suite", 1, sUITRadioButtonGroupSuite,              \
    getUITRadioButtonGroupSuite)                                                                  \
  X(UITRadioButton, "UIT RadioButton Suite", 2, sUITRadioButtonSuite, getUITRadioButtonSuite)     \
  X(UITScrollingView, "UIT ScrollingView Suite", 2, sUITScrollingViewSuite,                       \
    getUITScrollingViewSuite)                                                                     \
  X(UITSlider, "UIT Slider Suite", 2, sUITSliderSuite, getUITSliderSuite)                         \
  X(UITTabGroup, "UIT TabGroup Suite", 2, sUITTabGroupSuite, getUITTabGroupSuite)                 \
  X(UITTab, "UIT Tab Suite", 2, sUITTabSuite, getUITTabSuite)                                     \
  X(UITTextControl, "UIT TextControl Suite", 3, sUITTextControlSuite, getUITTextControlSuite)     \
  X(UITTextEditPopup, "UIT TextEditPopup Suite", 2, sUITTextEditPopupSuite,                       \
    getUITTextEditPopupSuite)                                                                     \
  X(UITVersion, "UIT Version Suite", 2, sUITVersionSuite, getUITVersionSuite)                     \
  X(UITVisualObject, "UIT VisualObject Suite", 1, sUITVisualObjectSuite, getUITVisualObjectSuite) \
  X(UITWindow, "UIT Window Suite", 3, sUITWindowSuite, getUITWindowSuite)                         \
  X(KELUITConversion, "KEL UIT Conversion Suite", 2, sKELUITConversionSuite,                      \
    getKELUITConversionSuite)                                                                     \
  X(KELIcon, "KEL Icon Suite", 2, sKELIcon, getKELIcon)

#define ZOLV_DECLARE_SUITE(Prefix, name, version, variable, getter) \
  extern HFT variable;                                              \
  HFT getter();                                                     \
  ZOLV_DECLARE_ENTRIES(Prefix, name, getter());
ZOLV_DIALOG_SUITES(ZOLV_DECLARE_SUITE)
#undef ZOLV_DECLARE_SUITE
