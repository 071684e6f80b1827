#include <iterator>

#include "common/PIMain.h"
#include "ui/CZolvKELDialog.h"
#include "zolvane/userinterface.h"

namespace {

struct WindowKind {
  ZVWindowLayer layer;
  uint32_t flags;
};

constexpr WindowKind kPlainModal = {ZVWindowLayer::Modal, 0x08000000};
constexpr WindowKind kTitledModal = {ZVWindowLayer::Modal, 0x8A000000};
constexpr WindowKind kPlainFloating = {ZVWindowLayer::Floating, 0x1A000000};
constexpr WindowKind kFloating = {ZVWindowLayer::Floating, 0x5A000000};
constexpr WindowKind kTitledFloating = {ZVWindowLayer::Floating, 0xDA000000};

// By the dialog's style.
constexpr WindowKind kWindowKinds[] = {
    kTitledModal, kPlainModal,    kFloating,   kFloating,   kTitledFloating, kTitledFloating,
    kPlainModal,  kPlainFloating, kPlainModal, kPlainModal, kTitledModal};

WindowKind KindOf(KELDialogRef dialog) {
  const auto style = static_cast<size_t>(KELDialog_GetStyle(dialog));
  return style < std::size(kWindowKinds) ? kWindowKinds[style] : kPlainModal;
}

}  // namespace

ZVWindowLayer CZolvKELDialog::DetermineZVWindowLayer() { return KindOf(handle).layer; }

uint32_t CZolvKELDialog::DetermineZVWindowFlags() { return KindOf(handle).flags; }

void CZolvKELDialog::MakeWindow() {
  const ZVWindowLayer wantedLayer = DetermineZVWindowLayer();
  window = ZolvView_NewWindowFromPlatform(wantedLayer, DetermineZVWindowFlags(), 0, gExtensionID,
                                          KELDialog_GetWindow(handle));
  if (wantedLayer == ZVWindowLayer::Modal) {
    ZolvViewUserInterface_AttachWindowToDoc(window, document);
  }
  // Only now, so that after a failure `CleanUp` does not detach another dialog's window.
  layer = wantedLayer;
}

void CZolvKELDialog::Place() {
  const ZSRect bounds = GetPrefBounds();
  if (bounds == kDefaultDialogLoc) {
    if (window != nullptr) ZolvView_CenterWindow(window);
  } else if (bounds.right > bounds.left && bounds.bottom > bounds.top) {
    KELDialog_SetBounds(handle, bounds);
  } else {
    KELDialog_Move(handle, bounds.left, bounds.top);
  }
  if (window != nullptr) ZolvView_WindowPlaced(window);
}

void CZolvKELDialog::Show(bool show) {
  if (!show) return Hide();
  if (window != nullptr) IgnoringErrors([&] { ZolvView_ShowWindow(window); });
  if (handle != nullptr) KELDialog_Show(handle, true);
}

void CZolvKELDialog::Hide() {
  if (window != nullptr) IgnoringErrors([&] { ZolvView_HideWindow(window); });
  if (handle != nullptr) KELDialog_Show(handle, false);
}

void CZolvKELDialog::CleanUp() {
  if (std::exchange(layer, ZVWindowLayer::Unset) == ZVWindowLayer::Modal) {
    IgnoringErrors([&] { ZolvViewUserInterface_DetachWindowFromDoc(document); });
  }
  if (window != nullptr) IgnoringErrors([&] { ZolvView_DestroyWindow(window); });
  window = nullptr;
}
