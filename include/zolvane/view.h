// The "ZolvView" table: the viewer's preferences, folders, idle time, notifications, menus and page
// views.
#pragma once

#include "zolvane/encodings.h"
#include "zolvane/entry.h"
#include "zolvane/pdmodel.h"
#include "zolvane/plugin.h"
#include "zolvane/screen.h"

using ZVIdleProc = void (*)(void* clientData);
using ZVNotificationProc = void (*)(void* clientData);

enum class ZVNotification : int32_t { AppWillTerminate = 116 };

enum class ZVFolderScope : int32_t { Application = 0, User = 1 };
enum class ZVFolder : int32_t { Root = 0, Settings = 19 };
enum class ZVPathStatus : int32_t { Found = 0, Failed = 1, Missing = 2 };

using ZVMenu = struct _t_ZVMenuRec*;
using ZVMenuItem = struct _t_ZVMenuItemRec*;
using ZVIcon = struct _t_ZVIconRec*;
using ZVExecuteProc = void (*)(void* clientData);
using ZVPredicateProc = ZSBool (*)(void* clientData);

inline constexpr size_t kZVLanguageCodeSize = 4;

using ZVDoc = struct _t_ZVDoc*;
using ZVPageView = struct _t_ZVPageViewRec*;

using ZVWindow = struct _t_ZVWindow*;
enum class ZVWindowLayer : int32_t { Unset = 0, Floating = 2, Modal = 3 };

using ZVCursor = const struct _t_ZVCursorRec*;
enum class ZVCursorID : int32_t { Arrow = 0, Wait = 1112 };

struct ZVColor {
  ZSFixed red, green, blue;

  bool operator==(const ZVColor&) const = default;
};

enum class ZVAlertIcon : int32_t { Blank = 0, Stop = 1, Note = 2, Caution = 3 };
enum class ZVAlertButtons : int16_t { Ok = 1, OkCancel = 2, YesNo = 3, YesNoCancel = 4 };

// Every word that is not needed is zero.
struct ZVAlertParams {
  struct Button {
    int32_t reserved;
    ZSConstText title;  // Null for the usual one.
  };

  uint32_t size;
  void* parent;
  int32_t reserved1;
  ZVAlertIcon icon;
  ZSConstText message;
  ZSBool beep;
  Button buttons[3];
  int32_t reserved2[3];
  ZVAlertButtons buttonSet;
  int32_t reserved3;
};
ZOLV_ASSERT_SIZE(ZVAlertParams, 68);
ZOLV_ASSERT_OFFSET(ZVAlertParams, beep, 20);
ZOLV_ASSERT_OFFSET(ZVAlertParams, buttons, 24);
ZOLV_ASSERT_OFFSET(ZVAlertParams, buttonSet, 60);

// The section of the viewer's own preferences.
inline constexpr char kZVPrivateSection[] = "ZVPrivate";

ZOLV_DECLARE_TABLE(ZolvView);

// Preferences. An absent string is null. Only a string that cannot be copied raises.
inline constexpr ZolvViewEntry<1, int32_t(const char* section, const char* key, int32_t fallback)>
    ZolvView_GetPrefInt;
inline constexpr ZolvViewEntry<2, char*(const char* section, const char* key)>
    ZolvView_GetPrefString;

// Folders and the files in them. Neither entry raises. The path name is the caller's to release,
// and null when the status is `Failed`.
inline constexpr ZolvViewEntry<3, ZVPathStatus(ZVFolderScope scope, ZVFolder folder, ZSBool create,
                                               ZSFileSys* fileSys, ZSPathName* path)>
    ZolvView_GetAppFolderPath;
inline constexpr ZolvViewEntry<4,
                               ZVPathStatus(ZVFolderScope scope, ZVFolder folder, const char* name,
                                            ZSFileSys* fileSys, ZSPathName* path)>
    ZolvView_GetAppFilePath;

// Idle time. The period, in sixtieths of a second, is the longest wait between two calls. A
// procedure is called again while it is running if it runs the main loop.
inline constexpr ZolvViewEntry<5, void(ZVIdleProc callback, void* clientData, uint32_t period)>
    ZolvView_RegisterIdleProc;
inline constexpr ZolvViewEntry<6, void(ZVIdleProc callback, void* clientData)>
    ZolvView_UnregisterIdleProc;
inline constexpr ZolvViewEntry<7, ZSBool()> ZolvView_QueryIdleBlocked;

inline constexpr ZolvViewEntry<8, void(ZVNotification notification, ZSExtension extension,
                                       ZVNotificationProc procedure, void* clientData)>
    ZolvView_RegisterNotification;

// The date and time as the viewer shows them, without the zone. Null when the record names no real
// date or memory is short.
inline constexpr ZolvViewEntry<9, char*(const ZSTimeRec* record)> ZolvView_FormatTimeRec;

// The encoding of the user interface's language.
inline constexpr ZolvViewEntry<10, ZSHostEncoding()> ZolvView_GetUIEncoding;

// Three letters, such as "ENU", into `kZVLanguageCodeSize` bytes.
inline constexpr ZolvViewEntry<11, void(char* code)> ZolvView_GetLanguageCode;

// Menus. A new item has one reference, which is the caller's, and a menu takes one of its own. A
// position outside the menu stands for its end.
inline constexpr ZolvViewEntry<12, ZVMenuItem(ZSConstText title, const char* name, ZVMenu submenu,
                                              uint16_t option, int8_t shortcut, int16_t flags,
                                              ZVIcon icon, ZSExtension owner)>
    ZolvView_NewMenuItem;
inline constexpr ZolvViewEntry<13, void(ZVMenuItem item)> ZolvView_ReleaseMenuItem;
inline constexpr ZolvViewEntry<14, void(ZVMenu menu, ZVMenuItem item, int32_t position)>
    ZolvView_AddMenuItem;
inline constexpr ZolvViewEntry<15, void(ZVMenuItem item, ZVExecuteProc callback, void* clientData)>
    ZolvView_SetMenuItemExecuteProc;
inline constexpr ZolvViewEntry<16,
                               void(ZVMenuItem item, ZVPredicateProc callback, void* clientData)>
    ZolvView_SetMenuItemEnabledProc;
inline constexpr ZolvViewEntry<17,
                               void(ZVMenuItem item, ZVPredicateProc callback, void* clientData)>
    ZolvView_SetMenuItemMarkedProc;
inline constexpr ZolvViewEntry<18,
                               void(ZVMenuItem item, ZVPredicateProc callback, void* clientData)>
    ZolvView_SetMenuItemProc4;

// Null when the viewer does not show the document.
inline constexpr ZolvViewEntry<19, ZVDoc(PDDoc document)> ZolvView_FindViewerDocForDoc;

// Page views. Lines are drawn in the view's colour, and are solid when they have no dashes.
inline constexpr ZolvViewEntry<20, void(ZVPageView view, ZSFixedMatrix* matrix)>
    ZolvView_GetPageToDeviceMatrix;
inline constexpr ZolvViewEntry<21, void(ZVPageView view, const ZVRect* device, ZSFixedRect* page)>
    ZolvView_DeviceRectToPageRect;
inline constexpr ZolvViewEntry<22, void(ZVPageView view, PDAnnot annotation, ZVRect* device)>
    ZolvView_GetAnnotDeviceRect;
inline constexpr ZolvViewEntry<23, void(ZVPageView view, ZVColor* color)> ZolvView_GetPageViewColor;
inline constexpr ZolvViewEntry<24, void(ZVPageView view, const ZVColor* color)>
    ZolvView_SetPageViewColor;
inline constexpr ZolvViewEntry<25, void(ZVPageView view, const ZVRect* rect, uint16_t lineWidth,
                                        const ZSFixed* dashes, int32_t dashCount)>
    ZolvView_DrawRectOutline;
inline constexpr ZolvViewEntry<26, void(ZVPageView view, const ZVRect* rect, uint16_t lineWidth,
                                        ZSBool filled, const ZSFixed* dashes, int32_t dashCount)>
    ZolvView_DrawRectWithHandles;

// Modal alerts. Both answer which button was pressed, counting from 1. Strings are in the
// user-interface encoding, and a null label makes no button.
inline constexpr ZolvViewEntry<27, int32_t(ZVAlertIcon icon, const char* message, const char* first,
                                           const char* second, const char* third, ZSBool beep)>
    ZolvView_Alert;
inline constexpr ZolvViewEntry<28, int32_t(const ZVAlertParams* params)> ZolvView_AlertWithParams;

// Null when no document is open.
inline constexpr ZolvViewEntry<29, ZVDoc()> ZolvView_GetActiveDocument;

// A viewer window around a window that exists already, which must outlive it. It starts hidden.
inline constexpr ZolvViewEntry<30, ZVWindow(ZVWindowLayer layer, uint32_t flags, int32_t reserved,
                                            ZSExtension owner, ZSPlatformWindow platformWindow)>
    ZolvView_NewWindowFromPlatform;
inline constexpr ZolvViewEntry<31, void(ZVWindow window)> ZolvView_DestroyWindow;
inline constexpr ZolvViewEntry<32, void(ZVWindow window)> ZolvView_ShowWindow;
inline constexpr ZolvViewEntry<33, void(ZVWindow window)> ZolvView_HideWindow;
inline constexpr ZolvViewEntry<34, void(ZVWindow window)> ZolvView_CenterWindow;
// Tells the viewer that it need not find a place for the window.
inline constexpr ZolvViewEntry<35, void(ZVWindow window)> ZolvView_WindowPlaced;

inline constexpr ZolvViewEntry<36, ZVCursor(ZVCursorID id)> ZolvView_GetStandardCursor;
inline constexpr ZolvViewEntry<37, void(ZVCursor cursor)> ZolvView_SetCursor;
// A null book is the viewer's own, and a null topic its first page.
inline constexpr ZolvViewEntry<38, void(const char* book, const char* topic)> ZolvView_OpenHelp;
// What tells whether the user has cancelled the running operation. It may be null.
inline constexpr ZolvViewEntry<39, ZVPredicateProc(void** clientData)> ZolvView_GetCancelProc;
