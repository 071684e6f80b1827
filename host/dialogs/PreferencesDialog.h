// The viewer's preferences dialog, as a tree of items, and the panels that plug-ins register for
// it.
#pragma once

#include <vector>

#include "host/dialogs/Tree.h"
#include "zolvane/prefspanel.h"

namespace host {

// Oldest first.
const std::vector<const ZVPrefsPanelRec*>& RegisteredPanels();

// Has one panel loaded and shown for as long as it lives. To cancel is to destroy it. An error
// that the panel raises comes out as `Raised`.
class PreferencesDialog {
 public:
  enum class Outcome { Saved, Refused, NotWritten };

  explicit PreferencesDialog(const ZVPrefsPanelRec& panel);
  ~PreferencesDialog();
  PreferencesDialog(const PreferencesDialog&) = delete;
  PreferencesDialog& operator=(const PreferencesDialog&) = delete;

  const std::string& Title() const { return dialog->text; }
  // Holds the panel's items, and has the size that the panel asked for.
  Item* Pane() const { return pane; }

  // What OK does: commits the pending edit and, unless the panel refuses, has it save and writes
  // the preferences file. After `NotWritten`, `WhyNotWritten` tells why.
  Outcome Confirm();
  const std::string& WhyNotWritten() const { return whyNotWritten; }

 private:
  static void PassOn(Item* pane, Notifier* notifier);
  void Dispose();

  const ZVPrefsPanelRec& panel;
  OwnedDialog dialog;
  Item* pane;
  std::string whyNotWritten;
};

void ProvidePreferencePanels();

}  // namespace host
