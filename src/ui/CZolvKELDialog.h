// The base of a stand-alone dialog: a viewer window around it, working OK and Help buttons, and a
// remembered place on the screen.
#pragma once

#include "common/HostOwners.h"
#include "ui/BaseKELDialog.h"
#include "ui/BaseKELItem.h"

// The bounds of a dialog that has none saved.
inline constexpr ZSRect kDefaultDialogLoc = {};

class CZolvKELDialog : public BaseKELDialog {
 public:
  // A null document stands for `DefaultParent`.
  explicit CZolvKELDialog(ZVDoc parent);
  ~CZolvKELDialog() override;

  static ZVDoc DefaultParent() { return ZolvView_GetActiveDocument(); }

  // Answers the error that kept the window from being made.
  ZSErrorCode Init() override;
  ZSBool Track(IKELTracker tracker) override;
  void Notify(IKELNotifier notifier) override;
  void Destroy() override;

  virtual void Show(bool show);
  virtual void Hide();
  // Hides the dialog, and deletes this object in idle time unless it has gone by then.
  void RegisterForDestruction();

  // Fills the dialog, once it has its window.
  virtual void InitSelf() = 0;
  virtual void DestroySelf() = 0;

  // OK ends the dialog only when this answers true.
  virtual ZSBool NotifyOK();
  virtual bool ValidateAndSave();
  virtual bool Validate() { return false; }
  virtual void Save() {}

  virtual void DoHelp();
  // Keeps a copy. Null leaves no id.
  virtual void SetContextHelpID(const char* id);

  // Bounds without an area only say where the top left corner goes.
  virtual ZSRect GetPrefBounds() { return kDefaultDialogLoc; }
  virtual void SetPrefBounds(ZSRect /*bounds*/) {}

  // For a long operation to call as often as it likes: about every tenth of a second of processor
  // time, the dialog's pending events are handled.
  virtual void ProcessEvent();
  // Sets `cancelled` instead when the user has cancelled. It is never cleared.
  virtual void ProcessEventOrCancelKeystroke(bool& cancelled);

  virtual ZVWindowLayer DetermineZVWindowLayer();
  virtual uint32_t DetermineZVWindowFlags();

  // Acquires every suite that the host has, the first time that it is called.
  static void AcquireKELSuites();
  // Acquires those that are not held, whenever it is called.
  static void AcquireKELSuitesHelper();
  static inline bool gKELSuitesAcquired = false;

 protected:
  // Destroys the window. Never raises.
  void CleanUp();

 private:
  static void DoIdleDelete(void* clientData);

  void MakeWindow();
  void Place();
  void DeleteButtons();

  ZVDoc document;
  ZVWindow window = nullptr;
  ZVWindowLayer layer = ZVWindowLayer::Unset;
  // The host may delete either before the dialog does, and then it clears its own field.
  BaseKELItem* okItem = nullptr;
  BaseKELItem* helpItem = nullptr;
  HostString helpID;
  uint32_t lastTicks = 0;
  bool awaitsDeletion = false;
};

void DummyAdjustCursorProc(ZVWindow window, int32_t x, int32_t y);
