// An X server that draws into memory, for tests that make real windows.
#pragma once

#include "support/ChildProcess.h"

// Starts Xvfb on a free display and names that in $DISPLAY. Xlib ends a process that talks to a
// server which has gone, so this object must outlive every use of GTK.
class VirtualDisplay {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 768;

  VirtualDisplay();
  ~VirtualDisplay();

 private:
  ChildProcess server;
};
