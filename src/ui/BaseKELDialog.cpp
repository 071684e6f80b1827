/*
 * Ties a host dialog to its C++ wrapper through the user data that the host keeps for the dialog.
 * `InitProc` binds the two, and the other procedures look the wrapper up again and pass the call
 * on to its virtual methods. Whichever of the two ends first also ends the other, unless `keep` is
 * set.
 */
#include "ui/BaseKELDialog.h"

namespace {

BaseKELDialog* WrapperOf(KELDialogRef dialog) {
  return dialog != nullptr ? static_cast<BaseKELDialog*>(KELDialog_GetUserData(dialog)) : nullptr;
}

// Null also when the wrapper stands for another dialog.
BaseKELDialog* BoundWrapperOf(KELDialogRef dialog) {
  BaseKELDialog* wrapper = WrapperOf(dialog);
  return wrapper != nullptr && *wrapper == dialog ? wrapper : nullptr;
}

}  // namespace

BaseKELDialog::~BaseKELDialog() {
  // A dialog that lives on must not keep a pointer to a wrapper that does not.
  KELDialogRef dialog = Unbind();
  // The dialog is already unbound, so `DestroyProc` finds no wrapper and does not delete this one
  // a second time.
  if (dialog != nullptr && !keep) KELDialog_Destroy(dialog);
}

ZSErrorCode BaseKELDialog::Init() {
  InstallProcedures<BaseKELDialog>(handle);
  return kErrNone;
}

int32_t BaseKELDialog::DisplayAsModal() { return KELDialog_RunModal(handle); }

GtkWidget* BaseKELDialog::GetAppropriateParentWindow(ZVDoc document) const {
  // The argument is only tested for null; every document gets the same widget.
  return document != nullptr ? Unix_GetAppWidget() : nullptr;
}

GtkWidget* BaseKELDialog::GetAppropriateParentWindow(ZVWindow window) const {
  return window != nullptr ? Unix_GetAppWidget() : nullptr;
}

ZSErrorCode BaseKELDialog::InitProc(KELDialogRef dialog) {
  BaseKELDialog* wrapper = WrapperOf(dialog);
  if (wrapper == nullptr) return kKELBadParameter;
  // Set before `Init`, which installs the procedures on this handle.
  wrapper->handle = dialog;
  ZSErrorCode result = kErrNone;
  // An error raised in `Init` leaves the wrapper uninitialized. An error code that it returns is
  // passed on, but the wrapper then counts as initialized.
  if (Guarded([&] { result = wrapper->Init(); }) != kErrNone) return kKELBadParameter;
  wrapper->initialized = true;
  return result;
}

void BaseKELDialog::DrawProc(KELDialogRef dialog, KELDrawerRef drawer) {
  IgnoringErrors([&] {
    if (BaseKELDialog* wrapper = BoundWrapperOf(dialog)) wrapper->Draw(drawer);
  });
}

ZSBool BaseKELDialog::TrackProc(KELDialogRef dialog, KELTrackerRef tracker) {
  BaseKELDialog* wrapper = BoundWrapperOf(dialog);
  if (wrapper == nullptr) return false;
  return wrapper->initialized ? wrapper->Track(tracker) : KELDialog_DefaultTrack(dialog, tracker);
}

void BaseKELDialog::NotifyProc(KELDialogRef dialog, KELNotifierRef notifier) {
  BaseKELDialog* wrapper = WrapperOf(dialog);
  if (wrapper == nullptr) return;
  if (!wrapper->initialized) return KELDialog_DefaultNotify(dialog, notifier);
  IgnoringErrors([&] { wrapper->Notify(notifier); });
}

void BaseKELDialog::DestroyProc(KELDialogRef dialog) {
  BaseKELDialog* wrapper = WrapperOf(dialog);
  if (wrapper == nullptr) return;
  // Guarded by itself, so an error in an override does not skip the unbinding or deletion below.
  IgnoringErrors([&] { wrapper->Destroy(); });
  if (wrapper->keep) {
    wrapper->Unbind();
  } else {
    IgnoringErrors([&] { delete wrapper; });
  }
}
