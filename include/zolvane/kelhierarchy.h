// The dialog manager's suites for hierarchy lists, whose entries may have lists of their own. They
// follow the rules of kellist.h.
#pragma once

#include "zolvane/kel.h"

inline constexpr KELHierarchyListEntry<1, void(KELHierarchyListRef list, void* data)>
    KELHierarchyList_SetUserData;
inline constexpr KELHierarchyListEntry<2, void(KELHierarchyListRef list,
                                               KELDrawProc<KELListEntryRef> procedure)>
    KELHierarchyList_SetEntryDrawProc;
inline constexpr KELHierarchyListEntry<3, void(KELHierarchyListRef list,
                                               KELTrackProc<KELListEntryRef> procedure)>
    KELHierarchyList_SetEntryTrackProc;
inline constexpr KELHierarchyListEntry<4, void(KELHierarchyListRef list,
                                               KELNotifyProc<KELListEntryRef> procedure)>
    KELHierarchyList_SetEntryNotifyProc;
inline constexpr KELHierarchyListEntry<5, void(KELHierarchyListRef list,
                                               KELDestroyProc<KELListEntryRef> procedure)>
    KELHierarchyList_SetEntryDestroyProc;
inline constexpr KELHierarchyListEntry<6, KELItemRef(KELHierarchyListRef list)>
    KELHierarchyList_GetItem;
inline constexpr KELHierarchyListEntry<7, int32_t(KELHierarchyListRef list)>
    KELHierarchyList_GetEntryCount;
inline constexpr KELHierarchyListEntry<8, KELListEntryRef(KELHierarchyListRef list, int32_t index)>
    KELHierarchyList_InsertEntry;
inline constexpr KELHierarchyListEntry<9, void(KELHierarchyListRef list, int32_t index)>
    KELHierarchyList_RemoveEntry;
// Null for the item's own list.
inline constexpr KELHierarchyListEntry<10, KELListEntryRef(KELHierarchyListRef list)>
    KELHierarchyList_GetParentEntry;
// Both take in the lists beneath this one.
inline constexpr KELHierarchyListEntry<11, int32_t(KELHierarchyListRef list)>
    KELHierarchyList_GetSelectedCountDeep;
inline constexpr KELHierarchyListEntry<12, KELListEntryRef(KELHierarchyListRef list, int32_t nth)>
    KELHierarchyList_GetSelectedEntry;

inline constexpr KELListEntryEntry<1, void*(KELListEntryRef entry)> KELListEntry_GetUserData;
inline constexpr KELListEntryEntry<2, void(KELListEntryRef entry, void* data)>
    KELListEntry_SetUserData;
inline constexpr KELListEntryEntry<3, int32_t(KELListEntryRef entry)> KELListEntry_GetTextLength;
inline constexpr KELListEntryEntry<4,
                                   void(KELListEntryRef entry, ZSUTF16* buffer, int32_t capacity)>
    KELListEntry_GetTextUnicode;
inline constexpr KELListEntryEntry<5, void(KELListEntryRef entry, const ZSUTF16* text)>
    KELListEntry_SetTextUnicode;
inline constexpr KELListEntryEntry<6, void(KELListEntryRef entry, KELDrawerRef drawer)>
    KELListEntry_DefaultDraw;
inline constexpr KELListEntryEntry<7, ZSBool(KELListEntryRef entry, KELTrackerRef tracker)>
    KELListEntry_DefaultTrack;
inline constexpr KELListEntryEntry<8, void(KELListEntryRef entry, KELNotifierRef notifier)>
    KELListEntry_DefaultNotify;
inline constexpr KELListEntryEntry<9, void(KELListEntryRef entry)> KELListEntry_Destroy;
inline constexpr KELListEntryEntry<10, KELListEntryRef(KELHierarchyListRef list)>
    KELListEntry_Create;
inline constexpr KELListEntryEntry<11, KELHierarchyListRef(KELListEntryRef entry)>
    KELListEntry_GetList;
inline constexpr KELListEntryEntry<12, void(KELListEntryRef entry, int32_t id)> KELListEntry_SetID;
inline constexpr KELListEntryEntry<13, void(KELListEntryRef entry, ZSBool select)>
    KELListEntry_Select;
