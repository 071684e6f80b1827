// The wrapper of a dialog.
//
// Whoever creates the dialog gives the host `InitProc`, and the wrapper as the user data. Until
// `Init` has returned, the host's defaults answer in place of `Track` and `Notify`. Only an error
// raised in `Track` reaches the host.
#pragma once

#include "ui/KELWrapper.h"
#include "zolvane/unix.h"
#include "zolvane/view.h"

class BaseKELDialog : public KELResponder<KELDialogRef> {
 public:
  BaseKELDialog() = default;
  ~BaseKELDialog() override;

  // Installs the procedures, so an override calls it.
  ZSErrorCode Init() override;
  // Called when the host destroys the dialog, but not when the wrapper is deleted first.
  virtual void Destroy() {}
  // Answers the id of the item that ended the dialog.
  virtual int32_t DisplayAsModal();

  // The viewer's top-level widget, or null for a null argument.
  GtkWidget* GetAppropriateParentWindow(ZVDoc document) const;
  GtkWidget* GetAppropriateParentWindow(ZVWindow window) const;

  static ZSErrorCode InitProc(KELDialogRef dialog);
  static void DrawProc(KELDialogRef dialog, KELDrawerRef drawer);
  static ZSBool TrackProc(KELDialogRef dialog, KELTrackerRef tracker);
  static void NotifyProc(KELDialogRef dialog, KELNotifierRef notifier);
  static void DestroyProc(KELDialogRef dialog);

 protected:
  // When set, the wrapper is its creator's to delete, and neither it nor the dialog ends the other.
  bool keep = false;

 private:
  bool initialized = false;
};
