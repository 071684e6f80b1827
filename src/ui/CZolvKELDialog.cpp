#include "ui/CZolvKELDialog.h"

#include <sys/resource.h>

#include <new>

#include "common/miUtils.h"
#include "ui/CZolvKELDialogButtons.h"
#include "zolvane/quenlark.h"

namespace {

constexpr uint32_t kIdleDeletePeriod = 10;
constexpr int64_t kMillisecondsPerTick = 16;
constexpr uint32_t kTicksWithoutEvents = 5;

// The processor time that the process has spent in user mode.
uint32_t ZSTicks() {
  rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  const int64_t milliseconds =
      int64_t{usage.ru_utime.tv_sec} * 1000 + usage.ru_utime.tv_usec / 1000;
  return static_cast<uint32_t>(milliseconds / kMillisecondsPerTick);
}

void ShowCursor(ZVCursorID id) { ZolvView_SetCursor(ZolvView_GetStandardCursor(id)); }

// False when the dialog has the button but memory is short.
template <typename Button>
bool BindButton(CZolvKELDialog& dialog, int32_t id, BaseKELItem*& field) {
  KELItemRef item = KELDialog_GetItem(dialog, id);
  return item == nullptr || new (std::nothrow) Button(item, dialog, field) != nullptr;
}

}  // namespace

CZolvKELDialog::CZolvKELDialog(ZVDoc parent) : document(parent) {
  ShowCursor(ZVCursorID::Wait);
  if (document == nullptr) document = DefaultParent();
  ShowCursor(ZVCursorID::Arrow);
}

// When the wrapper is deleted before the host destroys the dialog, `Destroy` has not run.
CZolvKELDialog::~CZolvKELDialog() {
  if (awaitsDeletion) ZolvView_UnregisterIdleProc(DoIdleDelete, this);
  CleanUp();
  DeleteButtons();
}

ZSErrorCode CZolvKELDialog::Init() {
  BaseKELDialog::Init();
  if (const ZSErrorCode error = Guarded([&] { MakeWindow(); })) return error;
  if (!BindButton<CZolvKELDialogOKButtonItem>(*this, kKELOKItem, okItem) ||
      !BindButton<CZolvKELDialogHelpButtonItem>(*this, kKELHelpItem, helpItem)) {
    return kErrNoMemory;
  }
  Place();
  InitSelf();
  ShowCursor(ZVCursorID::Arrow);
  return kErrNone;
}

ZSBool CZolvKELDialog::Track(IKELTracker tracker) {
  if (KELDialog_GetItem(handle, kKELHelpItem) != nullptr &&
      KELTracker_GetAction(tracker) == kKELKeyStrokeAction &&
      static_cast<uint16_t>(KELTracker_GetVirtualKey(tracker)) == kKELHelpKey) {
    DoHelp();
  }
  return BaseKELDialog::Track(tracker);
}

void CZolvKELDialog::Notify(IKELNotifier notifier) {
  BaseKELDialog::Notify(notifier);
  if (KELNotifier_IsType(notifier, kKELWindowMovedByDragNotifier) ||
      KELNotifier_IsType(notifier, kKELBoundsChangedNotifier)) {
    SetPrefBounds(KELDialog_GetBounds(handle));
  }
}

void CZolvKELDialog::Destroy() {
  // The window must not outlive the dialog, whatever becomes of the subclass's part.
  IgnoringErrors([&] { DestroySelf(); });
  CleanUp();
  BaseKELDialog::Destroy();
  DeleteButtons();
}

void CZolvKELDialog::DeleteButtons() {
  delete okItem;
  delete helpItem;
}

void CZolvKELDialog::RegisterForDestruction() {
  Hide();
  if (awaitsDeletion) return;
  ZolvView_RegisterIdleProc(DoIdleDelete, this, kIdleDeletePeriod);
  awaitsDeletion = true;
}

void CZolvKELDialog::DoIdleDelete(void* clientData) {
  ZolvView_UnregisterIdleProc(DoIdleDelete, clientData);
  auto* dialog = static_cast<CZolvKELDialog*>(clientData);
  if (dialog == nullptr) return;
  dialog->awaitsDeletion = false;
  delete dialog;
}

ZSBool CZolvKELDialog::NotifyOK() {
  KELHost_PrepareDialogCommit();
  return ValidateAndSave();
}

bool CZolvKELDialog::ValidateAndSave() {
  if (!Validate()) return false;
  Save();
  return true;
}

void CZolvKELDialog::DoHelp() { ZolvView_OpenHelp(nullptr, helpID.get()); }

void CZolvKELDialog::SetContextHelpID(const char* id) { helpID.reset(miCopyStrImpl(id)); }

void CZolvKELDialog::ProcessEvent() {
  const uint32_t now = ZSTicks();
  if (lastTicks == 0) lastTicks = now;
  if (now - lastTicks <= kTicksWithoutEvents || handle == nullptr) return;
  // Noted first, because an event may close the dialog and so delete this object.
  lastTicks = now;
  ZolvViewQuenlark_ProcessWindowEvents(KELDialog_GetWindow(handle));
}

void CZolvKELDialog::ProcessEventOrCancelKeystroke(bool& cancelled) {
  void* clientData = nullptr;
  const ZVPredicateProc isCancelled = ZolvView_GetCancelProc(&clientData);
  if (isCancelled == nullptr || !isCancelled(clientData)) return ProcessEvent();
  cancelled = true;
}

void DummyAdjustCursorProc(ZVWindow, int32_t, int32_t) {}
