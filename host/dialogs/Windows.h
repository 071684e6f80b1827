// The viewer's windows around dialogs, and what else of the viewer a dialog deals with.
#pragma once

#include <string>
#include <vector>

#include "host/dialogs/Tree.h"
#include "zolvane/view.h"

struct _t_ZVWindow {
  static constexpr std::string_view kKind = "window";

  host::Dialog* dialog;
  ZVWindowLayer layer;
  uint32_t flags;
  bool visible = false;
  bool placed = false;
};

namespace host {

using ViewerWindow = _t_ZVWindow;

struct Attachment {
  ViewerWindow* window;
  ZVDoc document;
};

struct Viewer {
  ZSRect screen = {0, 0, 1024, 768};
  std::vector<ViewerWindow*> windows;
  std::vector<Attachment> attachments;
  ZVDoc activeDocument = nullptr;
  ZVCursorID cursor = ZVCursorID::Arrow;
  std::vector<std::string> openHelpTopics;
  ZVPredicateProc cancelProc = nullptr;
  void* cancelData = nullptr;
};

extern Viewer gViewer;

}  // namespace host
