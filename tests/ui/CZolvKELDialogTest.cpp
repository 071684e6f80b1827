#include "ui/CZolvKELDialog.h"

#include <glib.h>

#include <ctime>

#include "DialogTest.h"
#include "host/Idle.h"
#include "host/PageViews.h"
#include "host/dialogs/Windows.h"
#include "zolvane/userinterface.h"

namespace {

using host::gViewer;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int32_t kNameField = 10;

struct Settings {
  std::string name;
  ZSRect bounds = kDefaultDialogLoc;
  int destroyed = 0;
  int deleted = 0;
};

// Asks for a name, which may not be empty.
class NameDialog : public CZolvKELDialog {
 public:
  explicit NameDialog(Settings& settings, ZVDoc parent = nullptr)
      : CZolvKELDialog(parent), settings(settings) {}
  ~NameDialog() override { ++settings.deleted; }

  void InitSelf() override { SetContextHelpID("names"); }
  void DestroySelf() override { ++settings.destroyed; }
  bool Validate() override { return !committedName.empty(); }
  void Save() override { settings.name = committedName; }
  ZSRect GetPrefBounds() override { return settings.bounds; }
  void SetPrefBounds(ZSRect bounds) override { settings.bounds = bounds; }
  void Notify(IKELNotifier notifier) override {
    KELItemRef item = KELNotifier_GetItem(notifier);
    if (item != nullptr && item->id == kNameField) committedName = item->text;
    CZolvKELDialog::Notify(notifier);
  }

 private:
  Settings& settings;
  std::string committedName;
};

class StandAloneDialog : public PluginTest {
 protected:
  ~StandAloneDialog() override {
    while (!gViewer.windows.empty()) host::Destroy(gViewer.windows.back()->dialog);
  }

  ZSErrorCode TryOpen(CZolvKELDialog* object, int32_t style = 0) {
    dialog = host::NewDialog({0, 0, 200, 100});
    dialog->style = style;
    ok = host::AddItem(dialog, kKELOKItem, kKELPushButtonType);
    help = host::AddItem(dialog, kKELHelpItem, kKELPushButtonType);
    field = host::AddItem(dialog, kNameField, kKELTextEditType);
    return host::InitDialog(dialog, BaseKELDialog::InitProc, object);
  }

  NameDialog* Open(int32_t style = 0, ZVDoc parent = nullptr) {
    auto* object = new NameDialog(settings, parent);
    EXPECT_EQ(TryOpen(object, style), kErrNone);
    return object;
  }

  Settings settings;
  host::Dialog* dialog = nullptr;
  host::Item *ok = nullptr, *help = nullptr, *field = nullptr;
};

TEST_F(StandAloneDialog, GetsTheWindowThatItsStyleCallsFor) {
  const std::tuple<int32_t, int32_t, uint32_t> cases[] = {
      {0, 3, 0x8A000000}, {1, 3, 0x08000000}, {2, 2, 0x5A000000},  {3, 2, 0x5A000000},
      {4, 2, 0xDA000000}, {5, 2, 0xDA000000}, {6, 3, 0x08000000},  {7, 2, 0x1A000000},
      {8, 3, 0x08000000}, {9, 3, 0x08000000}, {10, 3, 0x8A000000}, {11, 3, 0x08000000},
      {-1, 3, 0x08000000}};
  for (const auto& [style, layer, flags] : cases) {
    SCOPED_TRACE(style);
    Open(style);
    EXPECT_EQ(gViewer.windows.at(0)->layer, static_cast<ZVWindowLayer>(layer));
    EXPECT_EQ(gViewer.windows.at(0)->flags, flags);
    EXPECT_EQ(gViewer.attachments.size(), layer == 3 ? 1U : 0U);
    host::Destroy(dialog);
  }
}

TEST_F(StandAloneDialog, IsModalOverItsDocumentOrElseTheActiveOne) {
  host::ViewerDocument active(nullptr);
  host::ViewerDocument other(nullptr);
  gViewer.activeDocument = &active;
  Open();
  Open(0, &other);
  EXPECT_EQ(gViewer.attachments.at(0).document, &active);
  EXPECT_EQ(gViewer.attachments.at(1).document, &other);
  EXPECT_EQ(gViewer.cursor, ZVCursorID::Arrow);

  // A dialog that fails to open says why, and leaves the others as they are.
  const Raising fault(ZolvView_NewWindowFromPlatform, kErrNoMemory);
  EXPECT_EQ(TryOpen(new NameDialog(settings)), kErrNoMemory);
  EXPECT_EQ(settings.deleted, 1);
  EXPECT_EQ(gViewer.attachments.size(), 2U);
}

TEST_F(StandAloneDialog, OpensWhereItWasLeft) {
  const std::pair<ZSRect, ZSRect> cases[] = {{kDefaultDialogLoc, {412, 334, 612, 434}},
                                             {{10, 20, 310, 220}, {10, 20, 310, 220}},
                                             {{10, 20, 10, 220}, {10, 20, 210, 120}},
                                             {{10, 20, 310, 0}, {10, 20, 210, 120}}};
  for (const auto& [saved, expected] : cases) {
    settings.bounds = saved;
    Open();
    EXPECT_EQ(dialog->bounds, expected);
    EXPECT_TRUE(gViewer.windows.back()->placed);
  }

  host::Drag(dialog, 50, 60);
  EXPECT_EQ(settings.bounds, (ZSRect{50, 60, 250, 160}));
  KELDialog_SetBounds(dialog, {1, 2, 3, 4});
  EXPECT_EQ(settings.bounds, (ZSRect{1, 2, 3, 4}));
}

TEST_F(StandAloneDialog, OKCommitsValidatesAndSavesBeforeItEndsTheDialog) {
  NameDialog* object = Open();
  host::Click(ok);
  EXPECT_FALSE(dialog->endedBy);

  // As with the Return key: the field has not lost the focus.
  host::Edit(field, "proxy");
  const auto pressOK = [](void* button) -> gboolean {
    auto* item = static_cast<host::Item*>(button);
    host::Notify(item, {kKELUserChangedNotifier, item});
    if (!item->dialog->endedBy) item->dialog->endedBy = kKELCancelItem;
    return G_SOURCE_REMOVE;
  };
  g_idle_add(pressOK, ok);
  EXPECT_EQ(object->DisplayAsModal(), kKELOKItem);
  EXPECT_EQ(settings.name, "proxy");
}

TEST_F(StandAloneDialog, RefusesOKUnlessASubclassValidates) {
  struct Bare : CZolvKELDialog {
    Bare() : CZolvKELDialog(nullptr) {}
    void InitSelf() override {}
    void DestroySelf() override {}
  };
  ASSERT_EQ(TryOpen(new Bare), kErrNone);
  host::Click(ok);
  EXPECT_FALSE(dialog->endedBy);
  EXPECT_EQ(dialog->bounds.left, 412);
}

TEST_F(StandAloneDialog, OpensHelpByButtonAndByKeyWhileItHasTheButton) {
  constexpr host::Tracker kHelpKey = {-15, 0x10000 + 14};
  NameDialog* object = Open();
  host::Click(help);
  object->SetContextHelpID(nullptr);
  EXPECT_TRUE(host::Act(dialog, kHelpKey));

  host::Act(dialog, {-15, 13});
  host::Act(dialog, {kKELButtonDownAction, 14});
  host::Destroy(help);
  host::Act(dialog, kHelpKey);
  EXPECT_THAT(gViewer.openHelpTopics, ElementsAre("names", ""));
}

TEST_F(StandAloneDialog, ShowsAndHidesAlsoWhenItsWindowFails) {
  NameDialog* object = Open();
  const host::ViewerWindow* window = gViewer.windows.at(0);
  object->Show(true);
  EXPECT_TRUE(window->visible);
  object->Show(false);
  EXPECT_FALSE(window->visible || dialog->visible);

  const Raising showFault(ZolvView_ShowWindow, kErrGeneral);
  const Raising hideFault(ZolvView_HideWindow, kErrGeneral);
  const Raising detachFault(ZolvViewUserInterface_DetachWindowFromDoc, kErrGeneral);
  object->Show(true);
  EXPECT_TRUE(dialog->visible);
  object->Hide();
  EXPECT_FALSE(dialog->visible);
  host::Destroy(dialog);
  EXPECT_THAT(gViewer.windows, IsEmpty());
}

TEST_F(StandAloneDialog, IsDeletedOnceAndLeavesNothingHoweverItEnds) {
  struct Ending {
    const char* name;
    int destroySelfCalls;
    std::function<void(NameDialog*)> end;
  };
  const Ending endings[] = {{"the dialog first", 1, [&](NameDialog*) { host::Destroy(dialog); }},
                            {"the buttons first", 1,
                             [&](NameDialog*) {
                               host::Destroy(ok);
                               host::Destroy(help);
                               host::Destroy(dialog);
                             }},
                            {"by its owner", 0, [](NameDialog* object) { delete object; }},
                            {"in idle time", 0,
                             [&](NameDialog* object) {
                               object->RegisterForDestruction();
                               object->RegisterForDestruction();
                               EXPECT_FALSE(host::Live(dialog).visible);
                               host::Tick();
                             }},
                            {"by the host before idle time", 1, [&](NameDialog* object) {
                               object->RegisterForDestruction();
                               host::Destroy(dialog);
                             }}};

  const size_t idleProcedures = host::IdleProcedureCount();
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    settings = {};
    ending.end(Open());
    EXPECT_EQ(settings.deleted, 1);
    EXPECT_EQ(settings.destroyed, ending.destroySelfCalls);
    EXPECT_EQ(host::IdleProcedureCount(), idleProcedures);
    EXPECT_THAT(gViewer.attachments, IsEmpty());
    EXPECT_EQ(host::Leaks(), "");
  }
}

TEST_F(StandAloneDialog, AKeptOneLosesItsWindowWithItsDialogThoughDestroySelfRaises) {
  struct Failing : NameDialog {
    explicit Failing(Settings& kept) : NameDialog(kept) { keep = true; }
    void DestroySelf() override { RaiseError(kErrGeneral); }
  } object(settings);
  ASSERT_EQ(TryOpen(&object), kErrNone);
  host::Destroy(dialog);
  EXPECT_THAT(gViewer.windows, IsEmpty());
}

// Spends processor time in user mode.
void Work(int milliseconds) {
  const std::clock_t end = std::clock() + milliseconds * (CLOCKS_PER_SEC / 1000);
  while (std::clock() < end) {
    for (int i = 0; i < 10000; ++i) g_random_int();
  }
}

TEST_F(StandAloneDialog, HandlesEventsNowAndThenUntilTheUserCancels) {
  int events = 0;
  const auto count = [](void* counter) -> gboolean {
    ++*static_cast<int*>(counter);
    return G_SOURCE_CONTINUE;
  };
  const guint source = g_idle_add_full(G_PRIORITY_HIGH, count, &events, nullptr);
  NameDialog* object = Open();
  bool cancelled = false;

  Work(150);
  object->ProcessEvent();
  EXPECT_EQ(events, 0);
  Work(200);
  object->ProcessEventOrCancelKeystroke(cancelled);
  object->ProcessEvent();
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(cancelled);

  gViewer.cancelData = &events;
  gViewer.cancelProc = [](void* data) -> ZSBool { return data != nullptr; };
  Work(200);
  object->ProcessEventOrCancelKeystroke(cancelled);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(events, 1);
  g_source_remove(source);

  // An event may close the dialog, and so delete the object that is waiting for it.
  host::Replace(ZolvViewQuenlark_ProcessWindowEvents,
                [](ZSPlatformWindow window) { host::Destroy(static_cast<host::Dialog*>(window)); });
  object->ProcessEvent();
  EXPECT_EQ(settings.deleted, 1);
}

}  // namespace
