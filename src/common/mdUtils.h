// The Unix platform layer: the language module, its texts and resources, and system services.
// Its alerts are in mdUtilsAlerts.h, and what it knows of X in mdUtilsWidgets.h.
#pragma once

#include "common/miZStrings.h"
#include "zolvane/pdmodel.h"
#include "zolvane/support.h"

// The resource module.

// Loads the module of the user's language, such as YXF.DEU. Without one, the plug-in's own module
// serves, so the answer is always true.
ZSBool mdCommonInit();
// Null before `mdCommonInit`.
ZSModule mdGetLocaleDependentResourceHandle();
void mdSetLocaleDependentResourceHandle(ZSModule module);
// The first that is not null of `module`, the resource module and the plug-in's own.
ZSModule ResourceHandleOrDefault(ZSModule module);

// Texts. An unknown number gives an empty one.

// `mdGetString` without the ampersands that mark mnemonics; a doubled one stays. Answers the
// buffer.
char* mdGetButtonString(StrIDS id, char* buffer, int16_t size);
void miGetZSText(StrIDS id, ZSText text);

// Resources by name, which ends in ".png" or ".bundle". Both answer null when the resource module
// has none of that name, or when memory is short.

// A copy on the host heap.
char* mdGetDataFromName(const char* name, uint32_t* size);
// A stream for the caller to close. It loads the bytes at the first read.
ZSStm mdGetIconDataFromName(const char* name);

// Icons on Unix come by name only, and GTK does the drawing.
inline ZSStm mdGetIconDataFromID(int32_t /*id*/) { return nullptr; }
inline void* mdGetBitmap(int32_t /*id*/) { return nullptr; }
inline void* mdGetIconBundle(int32_t /*id*/) { return nullptr; }
inline int32_t mdGetBitmapSize(const void* /*bitmap*/) { return 0; }
inline void mdReleaseBitmap(void* /*bitmap*/) {}
inline void mdReleaseIconBundle(void* /*bundle*/) {}
inline void mdFillWindowRect(GtkWidget* /*window*/, const ZVRect* /*rect*/,
                             const PDColorValue* /*color*/) {}

// Temporary files, on the default file system.

// The path of a file that does not exist yet, in a new folder of its own and named like the last
// part of `name`. Null on failure, and when that part is empty, "." or "..". Host errors pass.
ZSPathName miCreateZSTempFile(ZSConstText name);
ZSPathName miCreateTempFile(const char* name);  // In the document encoding.
// Removes the file and its folder, and releases the path name.
void miDestroyTempFile(ZSPathName path);

// The network. Addresses are IPv4, in dotted-decimal form.

// `address` has room for 16 bytes, and is empty after a failure. 0 seconds is no limit.
ZSBool mdNetworkResolveHostname(const char* host, char* address, uint32_t seconds);
ZSBool mdNetworkCanConnect(const char* address, uint16_t port, int32_t milliseconds);

// The locale and the system.

// Reads a number that is written with a full stop, whatever the user's locale.
double mdAtof(const char* text);
// New host blocks. A text that cannot be converted is copied as it is. Null for null, and when
// memory is short.
char* unix_locale_from_utf8(const char* text);
char* unix_locale_to_utf8(const char* text);

// True for valid UTF-8 without a line break or any of ;`$><|'{}*?&
ZSBool mdIsCommandLineSafe(const char* text);
// -1, 0 or 1. Bytes compare as signed, and a text comes before any that continues it.
int mdStricmp(const char* a, const char* b);
// Swaps the bytes of each pair. An odd last byte is not copied.
void mdSwab(const void* source, void* destination, int32_t size);

// An X resource of the root window, or `fallback` when there is no such resource or window.
const char* RootWidgetResource(const char* name, const char* fallback);

inline int32_t mdGetSystemScrollWidth() { return 15; }
// White when selected, else black.
ZSBool mdGetSystemHighlightColor(PDColorValue* color, ZSBool selected);

inline void mdAssert(bool /*condition*/) {}
void mdOutputDebugString(const char* text);  // To standard error.
