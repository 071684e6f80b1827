#pragma once

#include "zolvane/plugin.h"

// While it is alive, the host finds the plug-in's layouts and texts in `module`, or else in the
// language's resource module. A raised error skips the destructor, so it lives outside a guard.
class StKELResourceContext {
 public:
  explicit StKELResourceContext(ZSModule module = nullptr);
  virtual ~StKELResourceContext();
  StKELResourceContext(const StKELResourceContext&) = delete;
  StKELResourceContext& operator=(const StKELResourceContext&) = delete;

 private:
  ZSModule saved = nullptr;
};
