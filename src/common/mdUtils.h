// The Unix platform layer: the language module, its texts and resources, and system services.
#pragma once

#include "common/miZStrings.h"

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
