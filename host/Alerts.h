// Alerts. Nobody sits at the stand-in, so by default it prints the message to standard error and
// presses the last button, which is the one that declines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zolvane/view.h"

namespace host {

// Its texts are UTF-8.
struct Alert {
  ZVAlertIcon icon;
  std::string message;
  std::vector<std::string> buttons;
  bool beep;

  bool operator==(const Alert&) const = default;
};

// The user answers which button is pressed, counting from 1.
void SetAlertUser(std::function<int32_t(const Alert&)> user);

void ProvideAlerts();

}  // namespace host
