// The fixtures of the library tests, which link the plug-in's objects.
#pragma once

#include <dlfcn.h>

#include "common/Guard.h"
#include "common/HostOwners.h"
#include "common/PIMain.h"
#include "host/Plugins.h"
#include "support/HostTest.h"

// For a test that prepares the host first and then starts the plug-in itself.
inline host::Failure StartLinkedPlugin() {
  const host::ProcessLifetime startUp;
  return host::StartPlugin(dlopen(nullptr, RTLD_NOW), PIMain);
}

// The plug-in has been through its init callback.
class PluginTest : public HostTest {
 protected:
  PluginTest() {
    if (const host::Failure failure = StartLinkedPlugin()) host::Fatal(*failure);
  }
};

// Frees a string from the host heap and answers its text, or "(null)".
inline std::string Take(char* string) {
  const HostString owner(string);
  return string != nullptr ? string : "(null)";
}
