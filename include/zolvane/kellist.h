// The dialog manager's suites for the lists of items, and for their entries.
//
// A list owns its entries and holds the procedures of them all. Creating an entry appends it.
// Looking for an entry that is not there answers null. Selecting one leaves the others as they are.
#pragma once

#include "zolvane/kel.h"

inline constexpr KELListEntry<1, void(KELListRef list, void* data)> KELList_SetUserData;
inline constexpr KELListEntry<2, void(KELListRef list, KELDrawProc<KELEntryRef> procedure)>
    KELList_SetEntryDrawProc;
inline constexpr KELListEntry<3, void(KELListRef list, KELTrackProc<KELEntryRef> procedure)>
    KELList_SetEntryTrackProc;
inline constexpr KELListEntry<4, void(KELListRef list, KELNotifyProc<KELEntryRef> procedure)>
    KELList_SetEntryNotifyProc;
inline constexpr KELListEntry<5, void(KELListRef list, KELDestroyProc<KELEntryRef> procedure)>
    KELList_SetEntryDestroyProc;
inline constexpr KELListEntry<6, KELItemRef(KELListRef list)> KELList_GetItem;
inline constexpr KELListEntry<7, int32_t(KELListRef list)> KELList_GetEntryCount;
inline constexpr KELListEntry<8, KELEntryRef(KELListRef list, int32_t index)> KELList_InsertEntry;
inline constexpr KELListEntry<9, void(KELListRef list, int32_t index)> KELList_RemoveEntry;
inline constexpr KELListEntry<10, KELEntryRef(KELListRef list, int32_t index)> KELList_GetEntry;
inline constexpr KELListEntry<11, KELEntryRef(KELListRef list)> KELList_GetActiveEntry;
inline constexpr KELListEntry<12, int32_t(KELListRef list)> KELList_GetSelectedCount;
inline constexpr KELListEntry<13, KELEntryRef(KELListRef list, int32_t nth)>
    KELList_GetSelectedEntry;

inline constexpr KELEntryEntry<1, void*(KELEntryRef entry)> KELEntry_GetUserData;
inline constexpr KELEntryEntry<2, void(KELEntryRef entry, void* data)> KELEntry_SetUserData;
inline constexpr KELEntryEntry<3, int32_t(KELEntryRef entry)> KELEntry_GetTextLength;
inline constexpr KELEntryEntry<4, void(KELEntryRef entry, ZSUTF16* buffer, int32_t capacity)>
    KELEntry_GetTextUnicode;
inline constexpr KELEntryEntry<5, void(KELEntryRef entry, const ZSUTF16* text)>
    KELEntry_SetTextUnicode;
inline constexpr KELEntryEntry<6, void(KELEntryRef entry, KELDrawerRef drawer)>
    KELEntry_DefaultDraw;
inline constexpr KELEntryEntry<7, ZSBool(KELEntryRef entry, KELTrackerRef tracker)>
    KELEntry_DefaultTrack;
inline constexpr KELEntryEntry<8, void(KELEntryRef entry, KELNotifierRef notifier)>
    KELEntry_DefaultNotify;
inline constexpr KELEntryEntry<9, void(KELEntryRef entry)> KELEntry_Destroy;
inline constexpr KELEntryEntry<10, KELEntryRef(KELListRef list)> KELEntry_Create;
inline constexpr KELEntryEntry<11, KELListRef(KELEntryRef entry)> KELEntry_GetList;
inline constexpr KELEntryEntry<12, void(KELEntryRef entry, int32_t id)> KELEntry_SetID;
inline constexpr KELEntryEntry<13, void(KELEntryRef entry, ZSBool select)> KELEntry_Select;
inline constexpr KELEntryEntry<14, int32_t(KELEntryRef entry)> KELEntry_GetIndex;
// The active entry is the one that a popup shows. A list has at most one.
inline constexpr KELEntryEntry<15, void(KELEntryRef entry, ZSBool activate)> KELEntry_Activate;
inline constexpr KELEntryEntry<16, void(KELEntryRef entry, ZSBool separator)> KELEntry_SetSeparator;
