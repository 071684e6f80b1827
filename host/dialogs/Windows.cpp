/*
 * Offers plug-ins the viewer's calls for windows, cursors, help and the active document. They work
 * on the one `gViewer`, and most just record there what was asked, such as a window being visible
 * or a help topic opened. A platform window is a `Dialog` under another type, and a viewer window
 * wraps it without owning it.
 */
#include "host/dialogs/Windows.h"

#include <glib.h>

#include "host/dialogs/Elements.h"
#include "zolvane/quenlark.h"
#include "zolvane/userinterface.h"

struct _t_ZVCursorRec {
  ZVCursorID id;
};

namespace host {

Viewer gViewer;

namespace {

// Plug-ins hold pointers to these two, which stay valid because both are static.
constexpr _t_ZVCursorRec kArrowCursor = {ZVCursorID::Arrow};
constexpr _t_ZVCursorRec kWaitCursor = {ZVCursorID::Wait};

ViewerWindow* NewWindow(ZVWindowLayer layer, uint32_t flags, int32_t, ZSExtension,
                        ZSPlatformWindow platformWindow) {
  if (platformWindow == nullptr) throw Raised{kErrBadArgument};
  Dialog& dialog = Live(static_cast<Dialog*>(platformWindow));
  return gViewer.windows.emplace_back(New<ViewerWindow>(&dialog, layer, flags));
}

void DestroyWindow(ViewerWindow* window) {
  // The dialog must still be live, so a window has to be destroyed before its dialog.
  RequireLive(Dialog::kKind, Live(window).dialog);
  std::erase(gViewer.windows, window);
  Delete(window);
}

void CenterWindow(ViewerWindow* window) {
  ZSRect& bounds = Live(Live(window).dialog).bounds;
  // On the default screen of 1024 by 768, a dialog of 400 by 300 goes to (312, 234). One wider
  // than the screen gets a negative left edge.
  bounds = bounds.MovedTo((gViewer.screen.Width() - bounds.Width()) / 2,
                          (gViewer.screen.Height() - bounds.Height()) / 2);
}

void DetachWindow(ZVDoc document) {
  std::vector<Attachment>& all = gViewer.attachments;
  const auto latest = std::ranges::find(all.rbegin(), all.rend(), document, &Attachment::document);
  // Undoes only the newest attachment to the document, and does nothing if there is none. The base
  // of a reverse iterator lies one past its element, hence `prev`.
  if (latest != all.rend()) all.erase(std::prev(latest.base()));
}

}  // namespace

void ProvideWindows() {
  Provide(ZolvView_NewWindowFromPlatform, NewWindow);
  Provide(ZolvView_DestroyWindow, DestroyWindow);
  Provide(ZolvView_ShowWindow, [](ViewerWindow* window) { Live(window).visible = true; });
  Provide(ZolvView_HideWindow, [](ViewerWindow* window) { Live(window).visible = false; });
  Provide(ZolvView_CenterWindow, CenterWindow);
  Provide(ZolvView_WindowPlaced, [](ViewerWindow* window) { Live(window).placed = true; });
  Provide(ZolvViewUserInterface_AttachWindowToDoc, [](ViewerWindow* window, ZVDoc document) {
    gViewer.attachments.push_back({&Live(window), document});
  });
  Provide(ZolvViewUserInterface_DetachWindowFromDoc, DetachWindow);
  // Runs one round of the default main context without blocking, so it returns at once if nothing
  // is pending.
  Provide(ZolvViewQuenlark_ProcessWindowEvents,
          [](ZSPlatformWindow) { g_main_context_iteration(nullptr, false); });

  Provide(ZolvView_GetActiveDocument, [] { return gViewer.activeDocument; });
  // Any id but `Wait` gets the arrow.
  Provide(ZolvView_GetStandardCursor,
          [](ZVCursorID id) { return id == ZVCursorID::Wait ? &kWaitCursor : &kArrowCursor; });
  Provide(ZolvView_SetCursor, [](ZVCursor cursor) { gViewer.cursor = cursor->id; });
  Provide(ZolvView_OpenHelp, [](const char*, const char* topic) {
    // A string can't be built from null, so a missing topic is recorded as an empty one.
    gViewer.openHelpTopics.emplace_back(topic != nullptr ? topic : "");
  });
  Provide(ZolvView_GetCancelProc, [](void** clientData) {
    *clientData = gViewer.cancelData;
    return gViewer.cancelProc;
  });
}

}  // namespace host
