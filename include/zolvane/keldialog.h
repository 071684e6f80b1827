// The dialog manager's suites for dialogs and for the events that reach them.
#pragma once

#include "zolvane/kel.h"

inline constexpr KELDialogEntry<1, void*(KELDialogRef dialog)> KELDialog_GetUserData;
inline constexpr KELDialogEntry<2, void(KELDialogRef dialog, void* data)> KELDialog_SetUserData;
inline constexpr KELDialogEntry<3, int32_t(KELDialogRef dialog)> KELDialog_GetTextLength;
inline constexpr KELDialogEntry<4, void(KELDialogRef dialog, ZSUTF16* buffer, int32_t capacity)>
    KELDialog_GetTextUnicode;
inline constexpr KELDialogEntry<5, void(KELDialogRef dialog, const ZSUTF16* text)>
    KELDialog_SetTextUnicode;
inline constexpr KELDialogEntry<6, void(KELDialogRef dialog, KELDrawerRef drawer)>
    KELDialog_DefaultDraw;
inline constexpr KELDialogEntry<7, ZSBool(KELDialogRef dialog, KELTrackerRef tracker)>
    KELDialog_DefaultTrack;
inline constexpr KELDialogEntry<8, void(KELDialogRef dialog, KELNotifierRef notifier)>
    KELDialog_DefaultNotify;
inline constexpr KELDialogEntry<9, void(KELDialogRef dialog)> KELDialog_Destroy;
inline constexpr KELDialogEntry<10, void(KELDialogRef dialog, KELDrawProc<KELDialogRef> procedure)>
    KELDialog_SetDrawProc;
inline constexpr KELDialogEntry<11, void(KELDialogRef dialog, KELTrackProc<KELDialogRef> procedure)>
    KELDialog_SetTrackProc;
inline constexpr KELDialogEntry<12,
                                void(KELDialogRef dialog, KELNotifyProc<KELDialogRef> procedure)>
    KELDialog_SetNotifyProc;
inline constexpr KELDialogEntry<13,
                                void(KELDialogRef dialog, KELDestroyProc<KELDialogRef> procedure)>
    KELDialog_SetDestroyProc;

inline constexpr KELDialogEntry<14, int32_t(KELDialogRef dialog)> KELDialog_GetStyle;
inline constexpr KELDialogEntry<15, ZSPlatformWindow(KELDialogRef dialog)> KELDialog_GetWindow;
inline constexpr KELDialogEntry<16, void(KELDialogRef dialog, ZSBool show)> KELDialog_Show;
// Answers the id of the item that ended the dialog.
inline constexpr KELDialogEntry<17, int32_t(KELDialogRef dialog)> KELDialog_RunModal;
inline constexpr KELDialogEntry<18, ZSBool(KELDialogRef dialog)> KELDialog_IsUpdateEnabled;
inline constexpr KELDialogEntry<19, void(KELDialogRef dialog, ZSBool enable)>
    KELDialog_SetUpdateEnabled;

// The bounds are on the screen; the local rectangle has the same size and starts at the origin.
inline constexpr KELDialogEntry<20, ZSRect(KELDialogRef dialog)> KELDialog_GetBounds;
inline constexpr KELDialogEntry<21, void(KELDialogRef dialog, ZSRect bounds)> KELDialog_SetBounds;
inline constexpr KELDialogEntry<22, ZSRect(KELDialogRef dialog)> KELDialog_GetLocalRect;
inline constexpr KELDialogEntry<23, void(KELDialogRef dialog, int32_t left, int32_t top)>
    KELDialog_Move;

// Both answer null when there is no such item.
inline constexpr KELDialogEntry<24, KELItemRef(KELDialogRef dialog, int32_t id)> KELDialog_GetItem;
inline constexpr KELDialogEntry<25, KELItemRef(KELDialogRef dialog, KELItemRef item)>
    KELDialog_GetNextItem;

// Null when the notification is about the dialog itself.
inline constexpr KELNotifierEntry<1, KELItemRef(KELNotifierRef notifier)> KELNotifier_GetItem;
inline constexpr KELNotifierEntry<2, ZSBool(KELNotifierRef notifier, const char* type)>
    KELNotifier_IsType;

inline constexpr KELTrackerEntry<1, int32_t(KELTrackerRef tracker)> KELTracker_GetAction;
// The key is in the low 16 bits.
inline constexpr KELTrackerEntry<2, uint32_t(KELTrackerRef tracker)> KELTracker_GetVirtualKey;

// Commits the text that the user is still editing.
inline constexpr KELHostEntry<1, void()> KELHost_PrepareDialogCommit;
