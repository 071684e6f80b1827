// libResFetch, which reads the resources embedded in a module, and what a module exports for it.
#pragma once

#include "zolvane/plugin.h"

inline constexpr char kRsxStringTable[] = "ZDCT";
inline constexpr char kRsxLayout[] = "LYOT";

// One resource of a module. Only the module looks inside.
using RsxResource = const struct LocalResourceRow*;

// Answers 0 to stop the enumeration.
using RsxEnumProc = int (*)(ZSModule module, const char* type, int32_t id, void* clientData);

extern "C" {

// Null when there is none, also for a null module or one without resources. Type and name match
// without regard to case, and null matches any.
ZOLV_EXPORT RsxResource RsxFindResource(ZSModule module, int32_t id, const char* type,
                                        const char* name);
ZOLV_EXPORT uint32_t RsxSizeofResource(ZSModule module, RsxResource resource);
// The bytes last as long as the module is loaded.
ZOLV_EXPORT const void* RsxLoadResource(ZSModule module, RsxResource resource);
// Calls `callback` for each resource of exactly that type. Answers 1 when it was stopped, else the
// last answer of the callback, or 0 when there is no such resource.
ZOLV_EXPORT int RsxEnumResources(ZSModule module, const char* type, RsxEnumProc callback,
                                 void* clientData);

// A module with resources defines these four, and the library passes its calls on to them. Loading
// answers the name of the exported symbol that holds the bytes.
ZOLV_EXPORT RsxResource _localFindResource(ZSModule module, int32_t id, const char* type,
                                           const char* name);
ZOLV_EXPORT uint32_t _localSizeOfResource(ZSModule module, RsxResource resource);
ZOLV_EXPORT const char* _localLoadResource(ZSModule module, RsxResource resource);
ZOLV_EXPORT int _enumResourcesInType(ZSModule module, const char* type, RsxEnumProc callback,
                                     void* clientData);
}
