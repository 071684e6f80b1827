#include "host/Host.h"

#include <iostream>

#include "host/Alerts.h"
#include "host/Atoms.h"
#include "host/Dates.h"
#include "host/Desktop.h"
#include "host/Documents.h"
#include "host/Encodings.h"
#include "host/Files.h"
#include "host/FixedPoint.h"
#include "host/Folders.h"
#include "host/Frames.h"
#include "host/Heap.h"
#include "host/Idle.h"
#include "host/Language.h"
#include "host/LocalFileSystem.h"
#include "host/Menus.h"
#include "host/Objects.h"
#include "host/PageViews.h"
#include "host/Plugins.h"
#include "host/Preferences.h"
#include "host/Resources.h"
#include "host/Streams.h"
#include "host/Tables.h"
#include "host/Texts.h"
#include "host/dialogs/DialogManager.h"

namespace host {

void Start() {
  ProvideAlerts();
  ProvideAtoms();
  ProvideDates();
  ProvideDialogManager();
  ProvideDesktop();
  ProvideDocuments();
  ProvideEncodings();
  ProvideFiles();
  ProvideFixedPoint();
  ProvideFolders();
  ProvideFrames();
  ProvideHeap();
  ProvideIdleTime();
  ProvideLanguage();
  ProvideLocalFileSystem();
  ProvideMenus();
  ProvideObjects();
  ProvidePageViews();
  ProvidePlugins();
  ProvidePreferences();
  ProvideResources();
  ProvideStreams();
  ProvideTableServers();
  ProvideTables();
  ProvideTextForms();
  ProvideTexts();
}

void Stop() {
  // Comes before the save, so that no plug-in is still running when the preferences are written.
  TerminatePlugins();
  // A failed save is only reported, since the host is stopping anyway.
  if (const auto failure = SavePreferences()) std::cerr << "netrova-host: " << *failure << '\n';
}

}  // namespace host
