// The dialog manager's suite for the items of a dialog.
#pragma once

#include "zolvane/kel.h"

inline constexpr KELItemEntry<1, void*(KELItemRef item)> KELItem_GetUserData;
inline constexpr KELItemEntry<2, void(KELItemRef item, void* data)> KELItem_SetUserData;
inline constexpr KELItemEntry<3, int32_t(KELItemRef item)> KELItem_GetTextLength;
inline constexpr KELItemEntry<4, void(KELItemRef item, ZSUTF16* buffer, int32_t capacity)>
    KELItem_GetTextUnicode;
inline constexpr KELItemEntry<5, void(KELItemRef item, const ZSUTF16* text)> KELItem_SetTextUnicode;
inline constexpr KELItemEntry<6, void(KELItemRef item, KELDrawerRef drawer)> KELItem_DefaultDraw;
inline constexpr KELItemEntry<7, ZSBool(KELItemRef item, KELTrackerRef tracker)>
    KELItem_DefaultTrack;
inline constexpr KELItemEntry<8, void(KELItemRef item, KELNotifierRef notifier)>
    KELItem_DefaultNotify;
inline constexpr KELItemEntry<9, void(KELItemRef item)> KELItem_Destroy;
inline constexpr KELItemEntry<10, void(KELItemRef item, KELDrawProc<KELItemRef> procedure)>
    KELItem_SetDrawProc;
inline constexpr KELItemEntry<11, void(KELItemRef item, KELTrackProc<KELItemRef> procedure)>
    KELItem_SetTrackProc;
inline constexpr KELItemEntry<12, void(KELItemRef item, KELNotifyProc<KELItemRef> procedure)>
    KELItem_SetNotifyProc;
inline constexpr KELItemEntry<13, void(KELItemRef item, KELDestroyProc<KELItemRef> procedure)>
    KELItem_SetDestroyProc;

// Null when memory is short or `init` refuses. The dialog owns the item.
inline constexpr KELItemEntry<14, KELItemRef(KELDialogRef dialog, int32_t id, const char* type,
                                             ZSRect bounds, KELInitProc<KELItemRef> init,
                                             void* userData, int32_t options)>
    KELItem_Create;
inline constexpr KELItemEntry<15, KELDialogRef(KELItemRef item)> KELItem_GetDialog;
inline constexpr KELItemEntry<16, int32_t(KELItemRef item)> KELItem_GetID;
inline constexpr KELItemEntry<17, const char*(KELItemRef item)> KELItem_GetItemType;
inline constexpr KELItemEntry<18, int32_t(KELItemRef item)> KELItem_GetItemStyle;
inline constexpr KELItemEntry<19, KELFont(KELItemRef item)> KELItem_GetFont;
// In the dialog's local rectangle.
inline constexpr KELItemEntry<20, ZSRect(KELItemRef item)> KELItem_GetBounds;
inline constexpr KELItemEntry<21, void(KELItemRef item, ZSRect bounds)> KELItem_SetBounds;
inline constexpr KELItemEntry<22, void(KELItemRef item, ZSBool show)> KELItem_Show;
inline constexpr KELItemEntry<23, void(KELItemRef item, ZSBool enable)> KELItem_Enable;

// Setting a value notifies nobody. Turning a radio button on turns the rest of its group off, and a
// number is brought into the item's range.
inline constexpr KELItemEntry<24, ZSBool(KELItemRef item)> KELItem_GetBooleanValue;
inline constexpr KELItemEntry<25, void(KELItemRef item, ZSBool value)> KELItem_SetBooleanValue;
inline constexpr KELItemEntry<26, int32_t(KELItemRef item)> KELItem_GetIntValue;
inline constexpr KELItemEntry<27, void(KELItemRef item, int32_t value)> KELItem_SetIntValue;
inline constexpr KELItemEntry<28, void(KELItemRef item, int32_t minimum)> KELItem_SetMinIntValue;
inline constexpr KELItemEntry<29, void(KELItemRef item, int32_t maximum)> KELItem_SetMaxIntValue;
inline constexpr KELItemEntry<30, void(KELItemRef item, int32_t decimals)>
    KELItem_SetNumericPrecision;
inline constexpr KELItemEntry<31, void(KELItemRef item, int32_t style)> KELItem_SetNumericStyle;

// Null when the item has no such list.
inline constexpr KELItemEntry<32, KELListRef(KELItemRef item)> KELItem_GetList;
inline constexpr KELItemEntry<33, KELHierarchyListRef(KELItemRef item)> KELItem_GetHierarchyList;
