#include "common/mdUtilsAlerts.h"

#include <iterator>

#include "common/mdUtils.h"
#include "common/miUtils.h"

namespace {

constexpr int16_t kMessageSize = 2050;
constexpr size_t kMostButtons = 3;

struct ButtonData {
  const char* resourceName;
  const char* defaultLabel;
  mdAlertAnswer answer;
};

// Indexed by `mdButton`.
constexpr ButtonData buttonStringData[] = {
    {"zvOKButton", "OK", mdAlertAnswer::Ok},
    {"zvCancelButton", "Cancel", mdAlertAnswer::Cancel},
    {"zvYesButton", "Yes", mdAlertAnswer::Yes},
    {"zvNoButton", "No", mdAlertAnswer::No},
};

struct ButtonSet {
  int32_t count;
  mdButton buttons[kMostButtons];
};

// Indexed by `mdAlertButtons`.
constexpr ButtonSet kButtonSets[] = {
    {1, {mdButton::Ok}},
    {2, {mdButton::Ok, mdButton::Cancel}},
    {2, {mdButton::Yes, mdButton::No}},
    {3, {mdButton::Yes, mdButton::No, mdButton::Cancel}},
};

ButtonSet ButtonSetOf(mdAlertButtons buttons) {
  const auto index = static_cast<size_t>(buttons);
  return index < std::size(kButtonSets) ? kButtonSets[index] : ButtonSet();
}

ZVAlertIcon HostIcon(mdAlertIcon icon) {
  switch (icon) {
    case mdAlertIcon::Error:
      return ZVAlertIcon::Stop;
    case mdAlertIcon::Information:
      return ZVAlertIcon::Note;
    case mdAlertIcon::Warning:
    case mdAlertIcon::Question:
      return ZVAlertIcon::Caution;
  }
  return ZVAlertIcon::Blank;
}

// An alert that was closed some other way counts as its last button, the one that declines.
mdAlertAnswer AnswerOf(const ButtonSet& set, int32_t pressed) {
  if (set.count == 0) return mdAlertAnswer::Nothing;
  if (pressed < 1 || pressed > set.count) pressed = set.count;
  return buttonStringData[static_cast<size_t>(set.buttons[pressed - 1])].answer;
}

mdAlertAnswer AlertById(void* parent, mdAlertIcon icon, mdAlertButtons buttons, int id,
                        va_list arguments) {
  char format[kMessageSize] = "";
  mdGetString(static_cast<StrIDS>(id), format, sizeof format);
  return mdAlertDoIt(parent, icon, buttons, format, arguments);
}

}  // namespace

mdAlertAnswer mdAlert(mdAlertIcon icon, mdAlertButtons buttons, int id, ...) {
  va_list arguments;
  va_start(arguments, id);
  const mdAlertAnswer answer = AlertById(nullptr, icon, buttons, id, arguments);
  va_end(arguments);
  return answer;
}

mdAlertAnswer mdAlertEx(void* parent, mdAlertIcon icon, mdAlertButtons buttons, int id, ...) {
  va_list arguments;
  va_start(arguments, id);
  const mdAlertAnswer answer = AlertById(parent, icon, buttons, id, arguments);
  va_end(arguments);
  return answer;
}

mdAlertAnswer mdAlertStr(void* parent, mdAlertIcon icon, mdAlertButtons buttons, const char* format,
                         ...) {
  va_list arguments;
  va_start(arguments, format);
  const mdAlertAnswer answer = mdAlertDoIt(parent, icon, buttons, format, arguments);
  va_end(arguments);
  return answer;
}

mdAlertAnswer mdAlertDoIt(void* parent, mdAlertIcon icon, mdAlertButtons buttons,
                          const char* format, va_list arguments) {
  char text[kMessageSize] = "";
  miVsnprintfSAFE(text, sizeof text, format, arguments);
  return mdAlertText(parent, icon, buttons, text);
}

mdAlertAnswer mdAlertText(void* /*parent*/, mdAlertIcon icon, mdAlertButtons buttons,
                          const char* text) {
  const ButtonSet set = ButtonSetOf(buttons);
  const char* labels[kMostButtons] = {};
  for (int32_t i = 0; i < set.count; ++i) labels[i] = GetButtonString(set.buttons[i]);
  return AnswerOf(set, ZolvView_Alert(HostIcon(icon), text, labels[0], labels[1], labels[2], true));
}

const char* GetButtonString(mdButton button) {
  static const char* labels[std::size(buttonStringData)];
  const auto index = static_cast<size_t>(button);
  if (labels[index] == nullptr) {
    const ButtonData& data = buttonStringData[index];
    labels[index] = RootWidgetResource(data.resourceName, data.defaultLabel);
  }
  return labels[index];
}
