/*
 * Offers the dialog suites by name and version, then provides the functions behind them, with a
 * check that suite acquisition begins and ends in pairs.
 */
#include "host/dialogs/DialogManager.h"

#include "host/dialogs/Elements.h"
#include "host/dialogs/Layout.h"
#include "host/dialogs/PreferencesDialog.h"
#include "zolvane/userinterface.h"

namespace host {
namespace {

bool gAcquiring = false;

template <bool acquiring>
void SetAcquiring() {
  // The flag must change with each call: a second begin before an end, or an end with no begin,
  // finds it already at the new value and is fatal.
  if (std::exchange(gAcquiring, acquiring) == acquiring) Fatal("unbalanced suite acquisition");
}

}  // namespace

void ProvideDialogManager() {
#define OFFER_SUITE(Prefix, name, version, variable, getter) Offer(name, version);
  ZOLV_DIALOG_SUITES(OFFER_SUITE)
#undef OFFER_SUITE
  Provide(ZolvViewUserInterface_BeginSuiteAcquisition, SetAcquiring<true>);
  Provide(ZolvViewUserInterface_EndSuiteAcquisition, SetAcquiring<false>);

  ProvideDialogs();
  ProvideDrawing();
  ProvideEvents();
  ProvideItems();
  ProvideLayouts();
  ProvideLists();
  ProvidePreferencePanels();
  ProvideToolkit();
  ProvideWindows();
}

}  // namespace host
