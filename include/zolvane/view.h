// The "ZolvView" table: the viewer's preferences, folders, idle time and notifications.
#pragma once

#include "zolvane/encodings.h"
#include "zolvane/entry.h"
#include "zolvane/plugin.h"

using ZVIdleProc = void (*)(void* clientData);
using ZVNotificationProc = void (*)(void* clientData);

enum class ZVNotification : int32_t { AppWillTerminate = 116 };

enum class ZVFolderScope : int32_t { Application = 0, User = 1 };
enum class ZVFolder : int32_t { Root = 0, Settings = 19 };
enum class ZVPathStatus : int32_t { Found = 0, Failed = 1, Missing = 2 };

ZOLV_DECLARE_TABLE(ZolvView);

// Preferences. Reading never raises; an absent string, or one that cannot be copied, is null.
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
