/*
 * Builds one Alert from either of two plug-in calls, passes it to gUser and returns the answer
 * unchanged. SetAlertUser swaps gUser for the whole process.
 */
#include "host/Alerts.h"

#include <iostream>

#include "host/Encodings.h"
#include "host/Tables.h"
#include "host/Texts.h"

namespace host {
namespace {

int32_t PrintAndDecline(const Alert& alert) {
  std::cerr << alert.message << '\n';
  // Buttons count from 1, so the size is the number of the last one: 3 for Yes, No and Cancel, and
  // 0 without buttons.
  return static_cast<int32_t>(alert.buttons.size());
}

std::function<int32_t(const Alert&)> gUser = PrintAndDecline;

std::string AsUtf8(const char* string) {
  return Encode(Decode(string, UIEncoding()).string, kZSEncodingUTF8).string;
}

int32_t ShowAlert(ZVAlertIcon icon, const char* message, const char* first, const char* second,
                  const char* third, ZSBool beep) {
  Alert alert = {icon, AsUtf8(message), {}, beep != 0};
  for (const char* label : {first, second, third}) {
    // A null label makes no button, so an alert with only the first two labels is declined with 2.
    if (label != nullptr) alert.buttons.push_back(AsUtf8(label));
  }
  return gUser(alert);
}

std::vector<std::string> UsualTitles(ZVAlertButtons buttonSet) {
  switch (buttonSet) {
    case ZVAlertButtons::Ok:
      return {"OK"};
    case ZVAlertButtons::OkCancel:
      return {"OK", "Cancel"};
    case ZVAlertButtons::YesNo:
      return {"Yes", "No"};
    case ZVAlertButtons::YesNoCancel:
      return {"Yes", "No", "Cancel"};
  }
  return {};
}

int32_t AlertWithParams(const ZVAlertParams* params) {
  // The size is compared first, so that no other field is read from a structure of another size.
  if (params->size != sizeof *params || params->message == nullptr) throw Raised{kErrBadArgument};
  Alert alert = {params->icon, TextAsUtf8(params->message), UsualTitles(params->buttonSet),
                 params->beep != 0};
  for (size_t i = 0; i < alert.buttons.size(); ++i) {
    // A null title keeps the usual one. Only as many entries are read as the button set has
    // titles.
    if (ZSConstText title = params->buttons[i].title) alert.buttons[i] = TextAsUtf8(title);
  }
  return gUser(alert);
}

}  // namespace

void SetAlertUser(std::function<int32_t(const Alert&)> user) { gUser = std::move(user); }

void ProvideAlerts() {
  Provide(ZolvView_Alert, ShowAlert);
  Provide(ZolvView_AlertWithParams, AlertWithParams);
}

}  // namespace host
