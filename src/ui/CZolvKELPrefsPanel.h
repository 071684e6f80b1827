// The base of a panel in the host's preferences dialog.
#pragma once

#include "ui/KELHandles.h"
#include "zolvane/prefspanel.h"

// A panel is registered with the host for as long as it lives. Its items come from a layout
// resource, and belong to the host. Its operations report a failure by raising.
class CZolvKELPrefsPanel {
 public:
  // The panel's name comes from the string table.
  CZolvKELPrefsPanel(int32_t stringId, int32_t dialogId, ZSAtom nameAtom);
  // Each name may be null, a byte string or a marked string, and is cut to fit.
  CZolvKELPrefsPanel(const char* uiName, int32_t unused, const char* resourceName,
                     int32_t alsoUnused, ZSAtom nameAtom);
  virtual ~CZolvKELPrefsPanel();
  CZolvKELPrefsPanel(const CZolvKELPrefsPanel&) = delete;
  CZolvKELPrefsPanel& operator=(const CZolvKELPrefsPanel&) = delete;

  // Builds the items anew under `parent`, hidden and filled, and fits the right and bottom of
  // `rect` to them. Does nothing when the host lacks a suite that this needs.
  virtual void Load(UITItemRef parent, ZVRect* rect);
  virtual void Show(int unused);
  virtual void Hide();
  // Fills the items.
  virtual void InitSelf() = 0;
  // True lets the host save.
  virtual ZSBool Validate() = 0;
  virtual void Save() = 0;
  // The host is about to destroy the items of a loaded panel.
  virtual void DestroySelf() = 0;
  virtual void Notify(IKELNotifier) {}

  // In the user-interface encoding.
  const char* GetName() const { return name; }

 protected:
  // Whether the last `Load` came to its end.
  bool IsLoaded() const { return loaded; }
  IKELItem Item(int32_t id) const { return KELUITConversion_GetItemByID(rootItem, id); }

 private:
  static constexpr int16_t kNameSize = 256;
  static constexpr int16_t kResourceNameSize = 1024;

  static const char* GetUINameProc(void* clientData);
  static void LoadProc(UITItemRef parent, ZVRect* rect, void* clientData);
  static void DisposeProc(void* clientData);
  static void ShowProc(void* clientData);
  static void HideProc(void* clientData);
  static ZSBool ValidateProc(void* clientData);
  static void SaveDataProc(void* clientData);
  static void NotifyEventProc(void* clientData, KELNotifierRef notifier);

  void InitPrefsPanel(ZSAtom nameAtom);
  void BuildItems(UITItemRef parent, ZVRect* rect);
  void SetVisible(bool visible);

  char name[kNameSize] = {};
  int32_t layoutId = 0;
  char layoutName[kResourceNameSize] = {};
  UITVisualObjectRef visualObject = nullptr;
  UITItemRef rootItem = nullptr;
  ZVPrefsPanelRec record = {};
  ZSBool loaded = false;
};

// Init procedures that hide their object.
ZSErrorCode TempDialogInitProc(KELDialogRef dialog);
ZSErrorCode HideMeInitProc(KELItemRef item);
