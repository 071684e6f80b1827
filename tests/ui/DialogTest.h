// The fixture of the dialog layer's tests.
#pragma once

#include <gmock/gmock.h>

#include "host/Texts.h"
#include "host/dialogs/Events.h"
#include "support/Faults.h"
#include "support/PluginTest.h"
#include "zolvane/quenlark.h"

inline void PrintTo(const ZSRect& rect, std::ostream* out) {
  *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

inline HostText Text(std::string_view utf8) {
  HostText text(ZSExtra_NewText());
  host::SetTextFromUtf8(text.get(), utf8);
  return text;
}

inline ZSModule ResourceAccess() {
  ZSModule access = nullptr;
  ZolvViewQuenlark_GetResourceAccess(ZolvViewQuenlark_GetPluginRef(), &access);
  return access;
}

// Has an empty dialog. A test that destroys it itself clears the field.
class DialogTest : public PluginTest {
 protected:
  ~DialogTest() override {
    if (dialog != nullptr) host::Destroy(dialog);
  }

  void DestroyDialog() { host::Destroy(std::exchange(dialog, nullptr)); }

  host::Dialog* dialog = host::NewDialog({100, 50, 400, 250});
};
