/*
 * Keeps the panels that plug-ins register and runs one of them inside a dialog with a single pane.
 * The panel is loaded, then shown, and in the end hidden, then disposed of; in between, `Confirm`
 * validates before it saves. Only pointers to the plug-ins' records are kept, so a record must
 * outlive its registration and any dialog built on it.
 */
#include "host/dialogs/PreferencesDialog.h"

#include "host/Preferences.h"
#include "host/Tables.h"
#include "host/dialogs/Events.h"
#include "zolvane/userinterface.h"

namespace host {
namespace {

std::vector<const ZVPrefsPanelRec*> gPanels;

void Register(const ZVPrefsPanelRec* panel) {
  if (panel->size != sizeof *panel) Fatal("a panel's record has the wrong size");
  gPanels.push_back(panel);
}

void Unregister(const ZVPrefsPanelRec* panel) {
  if (std::erase(gPanels, panel) == 0) Fatal("a panel was unregistered but not registered");
}

}  // namespace

const std::vector<const ZVPrefsPanelRec*>& RegisteredPanels() { return gPanels; }

PreferencesDialog::PreferencesDialog(const ZVPrefsPanelRec& panel)
    : panel(panel), dialog(NewDialog()), pane(AddPane(dialog.get())) {
  dialog->text = "Preferences";
  // Set before the panel loads, so that `PassOn` can already find its way back to the panel by
  // then.
  pane->userData = this;
  pane->notifyProc = PassOn;

  ZVRect rect = {};
  const ZSErrorCode error = Try([&] {
    panel.load(pane, &rect, panel.clientData);
    panel.show(panel.clientData);
  });
  if (error != kErrNone) {
    // A constructor that throws gets no destructor call, so the panel has to be disposed of here.
    Dispose();
    throw Raised{error};
  }
  dialog->bounds = pane->bounds = {rect.left, rect.top, rect.right, rect.bottom};
}

// The body runs before the members are destroyed, so the panel is hidden while its items still
// exist.
PreferencesDialog::~PreferencesDialog() { Dispose(); }

PreferencesDialog::Outcome PreferencesDialog::Confirm() {
  // Comes first, so that the panel validates and saves what was last typed.
  CommitEdit();
  bool valid = false;
  CallPlugin([&] { valid = panel.validate(panel.clientData); });
  if (!valid) return Outcome::Refused;
  CallPlugin([&] { panel.saveData(panel.clientData); });
  const std::optional<std::string> failure = SavePreferences();
  if (!failure) return Outcome::Saved;
  whyNotWritten = *failure;
  return Outcome::NotWritten;
}

void PreferencesDialog::PassOn(Item* pane, Notifier* notifier) {
  const ZVPrefsPanelRec& panel = static_cast<PreferencesDialog*>(pane->userData)->panel;
  panel.notifyEvent(panel.clientData, notifier);
}

void PreferencesDialog::Dispose() {
  const ZSErrorCode error = Try([&] {
    panel.hide(panel.clientData);
    panel.dispose(panel.clientData);
  });
  // The destructor comes through here, and an exception must not leave it.
  if (error != kErrNone) Fatal("a panel raised an error while it was disposed of");
}

void ProvidePreferencePanels() {
  Provide(ZolvViewUserInterface_RegisterPrefsPanel, Register);
  Provide(ZolvViewUserInterface_UnregisterPrefsPanel, Unregister);
}

}  // namespace host
