// The "Proxy Settings" panel of the viewer's preferences.
#pragma once

#include "common/ProxyPreferences.h"
#include "ui/CZolvKELPrefsPanel.h"

class CProxySettingsDialog final : public CZolvKELPrefsPanel {
 public:
  explicit CProxySettingsDialog(ZSAtom nameAtom);

  void InitSelf() override;
  ZSBool Validate() override { return true; }
  // Writes all three preferences, unless the panel is not loaded and so does not know them.
  void Save() override;
  void DestroySelf() override {}
  void Notify(IKELNotifier notifier) override;

 private:
  void ShowHost();
  void ShowPort();
  void EnableFields();

  void TextEditProxyCommited();
  void NumericPortCommitted();
  void RadioStateChanged();

  ProxyPreferences choice;
};

// Lives until the process ends. Null when there was no memory for it.
extern CProxySettingsDialog* g_ProxySettingsDialog;

void SetUpProxySettingsDialog();
