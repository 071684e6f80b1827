/*
 * Shows host alerts and turns the number of the pressed button into an answer. The variants all
 * end in miZVAlertEx, which fills the host's parameter block and looks the result up in a table.
 * The others prepare the message: miZVAlertCode fetches it by id and puts the insert in, and the
 * two that take C strings convert them to a host text first. An error while preparing or showing
 * comes out as Nothing.
 */
#include <cstring>

#include "common/Guard.h"
#include "common/HostOwners.h"
#include "common/mdUtils.h"
#include "common/mdUtilsAlerts.h"

namespace {

using enum miAlertAnswer;

struct Outcome {
  ZVAlertButtons buttons;
  int16_t pressed;
  miAlertAnswer answer;
};

// The number alone does not decide: 2 means Cancel for OkCancel but No for YesNo and YesNoCancel.
// A set of buttons without a row here gives Nothing.
constexpr Outcome kOutcomes[] = {
    {ZVAlertButtons::Ok, 1, Ok},           {ZVAlertButtons::OkCancel, 1, Ok},
    {ZVAlertButtons::OkCancel, 2, Cancel}, {ZVAlertButtons::YesNo, 1, Yes},
    {ZVAlertButtons::YesNo, 2, No},        {ZVAlertButtons::YesNoCancel, 1, Yes},
    {ZVAlertButtons::YesNoCancel, 2, No},  {ZVAlertButtons::YesNoCancel, 3, Cancel},
};

// Answers what `show` does with a text of the string, which is null for a null string.
template <typename Show>
miAlertAnswer WithText(const char* string, const Show& show) {
  // Owns the text until `show` has returned, so the alert can use it while it is open.
  HostText text;
  const ZSErrorCode error = Guarded([&] {
    if (string != nullptr) text.reset(ZSExtra_TextFromEncoded(string, ZolvView_GetUIEncoding()));
  });
  // `show` runs outside the guard, and not at all when the conversion failed.
  return error == kErrNone ? show(text.get()) : Nothing;
}

}  // namespace

miAlertAnswer miZVAlertEx(void* parent, ZVAlertIcon icon, ZVAlertButtons buttons,
                          ZSConstText message, ZSConstText firstTitle, ZSConstText secondTitle,
                          ZSConstText thirdTitle, ZSBool beep) {
  ZVAlertParams params;
  std::memset(&params, 0, sizeof params);  // The host may read the padding too.
  params.size = sizeof params;
  params.parent = parent;
  params.icon = icon;
  params.message = message;
  params.beep = beep;
  params.buttons[0].title = firstTitle;
  params.buttons[1].title = secondTitle;
  params.buttons[2].title = thirdTitle;
  params.buttonSet = buttons;

  // No row of kOutcomes has 0, so an alert that raises before the assignment ends in Nothing.
  int32_t pressed = 0;
  IgnoringErrors([&] { pressed = ZolvView_AlertWithParams(&params); });
  for (const Outcome& outcome : kOutcomes) {
    if (outcome.buttons == buttons && outcome.pressed == pressed) return outcome.answer;
  }
  return Nothing;
}

miAlertAnswer miZVAlert(void* parent, ZVAlertIcon icon, ZVAlertButtons buttons, ZSConstText message,
                        ZSBool beep) {
  return miZVAlertEx(parent, icon, buttons, message, nullptr, nullptr, nullptr, beep);
}

miAlertAnswer miZVAlertCode(void* parent, ZVAlertIcon icon, ZVAlertButtons buttons, StrIDS id,
                            ZSConstText insert, ZSBool beep) {
  HostText message;
  const ZSErrorCode error = Guarded([&] {
    message.reset(ZSExtra_NewText());
    miGetZSText(id, message.get());
    // A null insert leaves a "%s" in the message as it stands.
    if (insert != nullptr) ZSExtra_ReplaceAscii(message.get(), "%s", insert);
  });
  return error == kErrNone ? miZVAlert(parent, icon, buttons, message.get(), beep) : Nothing;
}

miAlertAnswer miZVAlertChar(void* parent, ZVAlertIcon icon, ZVAlertButtons buttons,
                            const char* message, ZSBool beep) {
  return WithText(message,
                  [&](ZSText text) { return miZVAlert(parent, icon, buttons, text, beep); });
}

miAlertAnswer miZVAlertCodeEx(void* parent, ZVAlertIcon icon, ZVAlertButtons buttons, StrIDS id,
                              const char* insert, ZSBool beep) {
  // A null insert arrives as a null text, which miZVAlertCode takes as nothing to insert.
  return WithText(
      insert, [&](ZSText text) { return miZVAlertCode(parent, icon, buttons, id, text, beep); });
}
