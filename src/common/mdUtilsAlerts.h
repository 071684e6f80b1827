// Modal alerts. There are two families, and each numbers its button sets and answers its own way.
#pragma once

#include <cstdarg>

#include "common/miZStrings.h"
#include "zolvane/view.h"

// Alerts from printf formats, with button labels from the X resources.

enum class mdAlertIcon : int32_t { Error = 0, Warning = 1, Information = 2, Question = 3 };
enum class mdAlertButtons : int32_t { Ok = 0, OkCancel = 1, YesNo = 2, YesNoCancel = 3 };
enum class mdAlertAnswer : int32_t { Nothing = 0, Ok = 1, Cancel = 2, No = 3, Yes = 4 };

// A message is cut to 2049 bytes. No function reads `parent`, and host errors pass. `id` is the
// `StrIDS` of the format, in a type that may stand before an ellipsis.
mdAlertAnswer mdAlert(mdAlertIcon icon, mdAlertButtons buttons, int id, ...);
mdAlertAnswer mdAlertEx(void* parent, mdAlertIcon icon, mdAlertButtons buttons, int id, ...);
[[gnu::format(printf, 4, 5)]] mdAlertAnswer mdAlertStr(void* parent, mdAlertIcon icon,
                                                       mdAlertButtons buttons, const char* format,
                                                       ...);
[[gnu::format(printf, 4, 0)]] mdAlertAnswer mdAlertDoIt(void* parent, mdAlertIcon icon,
                                                        mdAlertButtons buttons, const char* format,
                                                        va_list arguments);
mdAlertAnswer mdAlertText(void* parent, mdAlertIcon icon, mdAlertButtons buttons, const char* text);

enum class mdButton : int32_t { Ok = 0, Cancel = 1, Yes = 2, No = 3 };

// Each label is looked up once, and is the default unless `mdInitUtils` has run by then.
const char* GetButtonString(mdButton button);

// Alerts from host texts. Nothing raises: an alert that cannot be shown answers `Nothing`.

enum class miAlertAnswer : int16_t { Nothing = 0, Ok = 1, Cancel = 2, Yes = 3, No = 4 };

// The titles may be null.
miAlertAnswer miZVAlertEx(void* parent, ZVAlertIcon icon, ZVAlertButtons buttons,
                          ZSConstText message, ZSConstText firstTitle, ZSConstText secondTitle,
                          ZSConstText thirdTitle, ZSBool beep);
miAlertAnswer miZVAlert(void* parent, ZVAlertIcon icon, ZVAlertButtons buttons, ZSConstText message,
                        ZSBool beep);
// `insert`, unless it is null, replaces every "%s" in the text of `id`.
miAlertAnswer miZVAlertCode(void* parent, ZVAlertIcon icon, ZVAlertButtons buttons, StrIDS id,
                            ZSConstText insert, ZSBool beep);

// The same for strings in the user-interface encoding.
miAlertAnswer miZVAlertChar(void* parent, ZVAlertIcon icon, ZVAlertButtons buttons,
                            const char* message, ZSBool beep);
miAlertAnswer miZVAlertCodeEx(void* parent, ZVAlertIcon icon, ZVAlertButtons buttons, StrIDS id,
                              const char* insert, ZSBool beep);
