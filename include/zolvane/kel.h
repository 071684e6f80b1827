// The dialog manager's types, and the conventions of its suites.
//
// Dialogs, items and entries have much in common:
//  - A word of user data, which the host only keeps.
//  - A text: UTF-16 in the machine's byte order, ended by a 0 unit. A length does not count that
//    unit, and a capacity does.
//  - Procedures, which the host calls in place of its default behaviour. Null restores that.
//  - Destroying one calls its destroy procedure and then destroys what it owns. The procedure may
//    itself destroy the object, which then happens only once.
#pragma once

#include "zolvane/extra.h"
#include "zolvane/screen.h"
#include "zolvane/suites.h"

using KELDialogRef = struct _Opaque_KELDialog*;
using KELItemRef = struct _Opaque_KELItem*;
using KELListRef = struct _Opaque_KELList*;
using KELEntryRef = struct _Opaque_KELEntry*;
using KELHierarchyListRef = struct _Opaque_KELHierarchyList*;
using KELListEntryRef = struct _Opaque_KELListEntry*;
using KELDrawerRef = struct _Opaque_KELDrawer*;
using KELImageRef = struct _Opaque_KELImage*;
using KELPortRef = struct _Opaque_KELPort*;
using KELNotifierRef = struct _Opaque_KELNotifier*;
using KELTrackerRef = struct _Opaque_KELTracker*;
using KELFont = int32_t;

// An init procedure refuses its object by answering an error. A track procedure answers whether the
// host goes on to handle the user's action.
template <typename Ref>
using KELInitProc = ZSErrorCode (*)(Ref object);
template <typename Ref>
using KELDrawProc = void (*)(Ref object, KELDrawerRef drawer);
template <typename Ref>
using KELTrackProc = ZSBool (*)(Ref object, KELTrackerRef tracker);
template <typename Ref>
using KELNotifyProc = void (*)(Ref object, KELNotifierRef notifier);
template <typename Ref>
using KELDestroyProc = void (*)(Ref object);

// Packs four characters into an id, the first into the highest byte.
constexpr int32_t KELCode(const char (&code)[5]) {
  uint32_t id = 0;
  for (int i = 0; i < 4; ++i) id = id << 8 | static_cast<uint8_t>(code[i]);
  return static_cast<int32_t>(id);
}

inline constexpr ZSErrorCode kKELBadParameter = KELCode("PARM");

// Item ids.
inline constexpr int32_t kKELFirstItem = -1;  // Stands for a dialog's first item, whatever its id.
inline constexpr int32_t kKELOKItem = 1;
inline constexpr int32_t kKELCancelItem = 2;
inline constexpr int32_t kKELHelpItem = 4;
inline constexpr int32_t kKELRootItem = KELCode("root");  // The top of a layout's tree.

// Item types.
inline constexpr const char* kKELItemGroupType = "KEL Item Group Type";
inline constexpr const char* kKELFrameType = "KEL Frame Type";
inline constexpr const char* kKELStaticTextType = "KEL Static Text Type";
inline constexpr const char* kKELTextEditType = "KEL Text Edit Type";
inline constexpr const char* kKELPushButtonType = "KEL Push Button Type";
inline constexpr const char* kKELRadioButtonType = "KEL Radio Button Type";
inline constexpr const char* kKELListBoxType = "KEL List Box Type";
inline constexpr const char* kKELHierarchyListBoxType = "KEL Hierarchy List Box Type";
inline constexpr const char* kKELPopupListType = "KEL Popup List Type";
inline constexpr const char* kKELScrollingPopupListType = "KEL Scrolling Popup List Type";
inline constexpr const char* kKELTextEditPopupType = "KEL Text Edit Popup Type";
inline constexpr const char* kKELTextEditScrollingPopupType = "KEL Text Edit Scrolling Popup Type";

// The bit of an item's style that lets several of its entries be selected.
inline constexpr int32_t kKELMultiSelectStyle = 1;
// The index at which an inserted entry is appended.
inline constexpr int32_t kKELEndOfList = -1;

// Notifier types.
inline constexpr const char* kKELUserChangedNotifier = "KEL User Changed Notifier";
inline constexpr const char* kKELBoundsChangedNotifier = "KEL Bounds Changed Notifier";
inline constexpr const char* kKELWindowMovedByDragNotifier = "KEL Window Moved By Drag";

// A tracker's actions and virtual keys.
inline constexpr int32_t kKELButtonDownAction = -1;
inline constexpr int32_t kKELKeyStrokeAction = -15;
inline constexpr uint16_t kKELHelpKey = 14;
