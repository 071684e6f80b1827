#include "ui/CZolvKELPrefsPanel.h"

#include "common/Guard.h"
#include "common/HostOwners.h"
#include "common/miUtils.h"
#include "common/miZStrings.h"
#include "ui/CUITStatics.h"
#include "ui/StKELResourceContext.h"
#include "zolvane/keldialog.h"
#include "zolvane/kelitem.h"
#include "zolvane/userinterface.h"

namespace {

using HostDialog = std::unique_ptr<_Opaque_KELDialog, ReleasedBy<KELDialog_Destroy>>;

CZolvKELPrefsPanel& PanelOf(void* clientData) {
  return *static_cast<CZolvKELPrefsPanel*>(clientData);
}

bool HasPanelSuites() {
  return getKELUITConversionSuite() != nullptr && getKELDialog() != nullptr &&
         getKELItem() != nullptr && getUITItemSuite() != nullptr &&
         getUITVisualObjectSuite() != nullptr;
}

}  // namespace

CZolvKELPrefsPanel::CZolvKELPrefsPanel(int32_t stringId, int32_t dialogId, ZSAtom nameAtom)
    : layoutId(dialogId) {
  mdGetString(static_cast<StrIDS>(stringId), name, kNameSize);
  InitPrefsPanel(nameAtom);
}

CZolvKELPrefsPanel::CZolvKELPrefsPanel(const char* uiName, int32_t, const char* resourceName,
                                       int32_t, ZSAtom nameAtom) {
  if (uiName != nullptr) miStrncpySAFE(name, uiName, kNameSize);
  if (resourceName != nullptr) miStrncpySAFE(layoutName, resourceName, kResourceNameSize);
  InitPrefsPanel(nameAtom);
}

CZolvKELPrefsPanel::~CZolvKELPrefsPanel() { ZolvViewUserInterface_UnregisterPrefsPanel(&record); }

void CZolvKELPrefsPanel::InitPrefsPanel(ZSAtom nameAtom) {
  record = {.size = sizeof record,
            .name = nameAtom,
            .reserved = 0,
            .clientData = this,
            .getUIName = GetUINameProc,
            .load = LoadProc,
            .dispose = DisposeProc,
            .show = ShowProc,
            .hide = HideProc,
            .validate = ValidateProc,
            .saveData = SaveDataProc,
            .notifyEvent = NotifyEventProc};
  ZolvViewUserInterface_RegisterPrefsPanel(&record);
}

void CZolvKELPrefsPanel::Load(UITItemRef parent, ZVRect* rect) {
  // The items of an earlier load have gone with their dialog.
  loaded = false;
  visualObject = nullptr;
  rootItem = nullptr;
  if (!HasPanelSuites()) return;

  WithOwners<StKELResourceContext>([&](const StKELResourceContext&) {
    BuildItems(parent, rect);
    Hide();
    InitSelf();
    loaded = true;
  });
}

// The host builds only whole dialogs, so the items are taken out of a temporary one.
void CZolvKELPrefsPanel::BuildItems(UITItemRef parent, ZVRect* rect) {
  KELDialogRef dialog = KELUITConversion_CreateDialogFromResource(
      ZolvViewQuenlark_GetPluginRef(), layoutName, layoutId, 0, TempDialogInitProc, nullptr, 0, 0);
  WhileOwning<HostDialog>(dialog, [&] {
    UITItemRef root = KELUITConversion_KELItemToUITItem(KELDialog_GetItem(dialog, kKELRootItem));
    UITVisualObjectRef visual = UITItem_GetVisualObject(root);
    FillUITConstants();
    UITItem_SetParent(root, parent);
    rootItem = root;
    visualObject = visual;

    const ZSRect local = KELDialog_GetLocalRect(dialog);
    rect->right = rect->left + local.right;
    rect->bottom = rect->top + local.bottom;
  });
}

void CZolvKELPrefsPanel::Show(int) { SetVisible(true); }

void CZolvKELPrefsPanel::Hide() { SetVisible(false); }

void CZolvKELPrefsPanel::SetVisible(bool visible) {
  if (visualObject != nullptr) UITVisualObject_SetVisible(visualObject, visible);
}

const char* CZolvKELPrefsPanel::GetUINameProc(void* clientData) {
  return PanelOf(clientData).GetName();
}

void CZolvKELPrefsPanel::LoadProc(UITItemRef parent, ZVRect* rect, void* clientData) {
  PanelOf(clientData).Load(parent, rect);
}

void CZolvKELPrefsPanel::DisposeProc(void* clientData) {
  if (PanelOf(clientData).loaded) PanelOf(clientData).DestroySelf();
}

void CZolvKELPrefsPanel::ShowProc(void* clientData) { PanelOf(clientData).Show(1); }

void CZolvKELPrefsPanel::HideProc(void* clientData) { PanelOf(clientData).Hide(); }

ZSBool CZolvKELPrefsPanel::ValidateProc(void* clientData) { return PanelOf(clientData).Validate(); }

void CZolvKELPrefsPanel::SaveDataProc(void* clientData) { PanelOf(clientData).Save(); }

void CZolvKELPrefsPanel::NotifyEventProc(void* clientData, KELNotifierRef notifier) {
  PanelOf(clientData).Notify(notifier);
}

ZSErrorCode TempDialogInitProc(KELDialogRef dialog) {
  KELDialog_Show(dialog, false);
  return kErrNone;
}

ZSErrorCode HideMeInitProc(KELItemRef item) {
  KELItem_Show(item, false);
  return kErrNone;
}
