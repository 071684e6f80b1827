// The entries that several suites have in common, by the type of the handle that they take.
#pragma once

#include "zolvane/keldialog.h"
#include "zolvane/kelhierarchy.h"
#include "zolvane/kelitem.h"
#include "zolvane/kellist.h"

template <typename Ref>
struct KELSuiteOf;

#define KEL_ELEMENT_ENTRIES(Suite)                               \
  static constexpr auto GetUserData = Suite##_GetUserData;       \
  static constexpr auto SetUserData = Suite##_SetUserData;       \
  static constexpr auto GetTextLength = Suite##_GetTextLength;   \
  static constexpr auto GetTextUnicode = Suite##_GetTextUnicode; \
  static constexpr auto SetTextUnicode = Suite##_SetTextUnicode; \
  static constexpr auto DefaultDraw = Suite##_DefaultDraw;       \
  static constexpr auto DefaultTrack = Suite##_DefaultTrack;     \
  static constexpr auto DefaultNotify = Suite##_DefaultNotify;   \
  static constexpr auto Destroy = Suite##_Destroy

#define KEL_PROCEDURE_ENTRIES(Setter)                       \
  static constexpr auto SetDrawProc = Setter##DrawProc;     \
  static constexpr auto SetTrackProc = Setter##TrackProc;   \
  static constexpr auto SetNotifyProc = Setter##NotifyProc; \
  static constexpr auto SetDestroyProc = Setter##DestroyProc

#define KEL_LIST_ENTRIES(Suite)                                \
  KEL_PROCEDURE_ENTRIES(Suite##_SetEntry);                     \
  static constexpr auto SetUserData = Suite##_SetUserData;     \
  static constexpr auto GetItem = Suite##_GetItem;             \
  static constexpr auto GetEntryCount = Suite##_GetEntryCount; \
  static constexpr auto InsertEntry = Suite##_InsertEntry;     \
  static constexpr auto RemoveEntry = Suite##_RemoveEntry;     \
  static constexpr auto GetSelectedEntry = Suite##_GetSelectedEntry

#define KEL_ENTRY_ENTRIES(Suite)                   \
  KEL_ELEMENT_ENTRIES(Suite);                      \
  static constexpr auto Create = Suite##_Create;   \
  static constexpr auto GetList = Suite##_GetList; \
  static constexpr auto SetID = Suite##_SetID;     \
  static constexpr auto Select = Suite##_Select

template <>
struct KELSuiteOf<KELDialogRef> {
  KEL_ELEMENT_ENTRIES(KELDialog);
  KEL_PROCEDURE_ENTRIES(KELDialog_Set);
};

template <>
struct KELSuiteOf<KELItemRef> {
  KEL_ELEMENT_ENTRIES(KELItem);
  KEL_PROCEDURE_ENTRIES(KELItem_Set);
};

template <>
struct KELSuiteOf<KELListRef> {
  KEL_LIST_ENTRIES(KELList);
  static constexpr auto GetSelectedCount = KELList_GetSelectedCount;
};

template <>
struct KELSuiteOf<KELHierarchyListRef> {
  KEL_LIST_ENTRIES(KELHierarchyList);
  static constexpr auto GetSelectedCount = KELHierarchyList_GetSelectedCountDeep;
};

template <>
struct KELSuiteOf<KELEntryRef> {
  KEL_ENTRY_ENTRIES(KELEntry);
};

template <>
struct KELSuiteOf<KELListEntryRef> {
  KEL_ENTRY_ENTRIES(KELListEntry);
};

#undef KEL_ELEMENT_ENTRIES
#undef KEL_PROCEDURE_ENTRIES
#undef KEL_LIST_ENTRIES
#undef KEL_ENTRY_ENTRIES
