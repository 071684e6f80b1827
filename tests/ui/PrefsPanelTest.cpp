/*
 * Drives preference panels through a host dialog and compares what the controls show with what
 * ends up in the preferences. Open builds a dialog on the panel registered last, Shown reads its
 * controls, and Stored reads the saved keys, which change only on Confirm. The proxy tests use the
 * panel that is registered at the start. The later tests construct a PlainPanel first, so that
 * Open reaches it instead, and count the calls it gets.
 */
#include "DialogTest.h"
#include "common/miZStrings.h"
#include "host/Atoms.h"
#include "host/Encodings.h"
#include "host/Folders.h"
#include "host/Preferences.h"
#include "host/dialogs/PreferencesDialog.h"
#include "ui/CUITStatics.h"
#include "ui/kelProxyConfiguration.h"

namespace {

using host::PreferencesDialog;
using Outcome = PreferencesDialog::Outcome;

constexpr const char* kSection = "UnixYXFPreferences";
constexpr int32_t kProxyLayout = 10101;

// The error that comes out of `action`.
ZSErrorCode ErrorOf(const std::function<void()>& action) {
  // Only host::Raised is turned into a code; another exception passes through and fails the test.
  try {
    action();
    return kErrNone;
  } catch (const host::Raised& raised) {
    return raised.error;
  }
}

void Store(const char* name, int32_t port, int32_t isDirect) {
  host::SetPreferenceString(kSection, "ProxyName", name);
  host::SetPreferenceInt(kSection, "ProxyPort", port);
  host::SetPreferenceInt(kSection, "IsDirectConnection", isDirect);
}

// The name, the port and whether the connection is direct, with "-" for what is missing.
std::string Stored() {
  // An empty value reads as missing too: saving an empty name writes "ProxyName=", yet it shows
  // here as "-".
  const auto value = [](const char* key) {
    return host::PreferenceString(kSection, key).value_or("-");
  };
  return value("ProxyName") + ":" + value("ProxyPort") + ":" + value("IsDirectConnection");
}

class PanelTest : public PluginTest {
 protected:
  // The dialog must go first, because it still uses the panel. After the proxy panel is deleted no
  // registration may be left, which also holds a test to destroying the panels it made itself.
  ~PanelTest() override {
    dialog.reset();
    delete g_ProxySettingsDialog;
    EXPECT_THAT(host::RegisteredPanels(), testing::IsEmpty());
  }

  // The last record is the newest panel, so a PlainPanel made in a test hides the proxy panel from
  // Open.
  static const ZVPrefsPanelRec& Record() { return *host::RegisteredPanels().back(); }
  // The previous dialog is destroyed before the new one is built, so whatever was not confirmed is
  // dropped. If building raises, no dialog is left.
  void Open() { dialog.emplace(Record()); }
  host::Item* Item(const char (&id)[5]) const { return FindItem(dialog->Pane(), KELCode(id)); }

  // Such as "manual proxy:80", with brackets around a field that is disabled.
  std::string Shown() const {
    const auto field = [](const host::Item* item) {
      return item->enabled ? item->text : "[" + item->text + "]";
    };
    return std::string(Item("rdbd")->checked ? "direct " : "") +
           (Item("rdbp")->checked ? "manual " : "") + field(Item("edpx")) + ":" +
           field(Item("edpt"));
  }

  std::optional<PreferencesDialog> dialog;
};

using ProxyPanel = PanelTest;

TEST_F(ProxyPanel, IsRegisteredAtStartAndBuiltFromTheModulesResources) {
  ASSERT_EQ(host::RegisteredPanels().size(), 1U);
  EXPECT_EQ(Record().name, host::Atom("Proxy Settings"));
  EXPECT_STREQ(Record().getUIName(Record().clientData), "Proxy Settings");

  Open();
  const host::Item* group = Item("rdbd")->parent;
  EXPECT_EQ(group->type, kKELFrameType);
  EXPECT_EQ(group->text, "Configure Proxy to Access the Internet");
  EXPECT_EQ(Item("rdbd")->text, "&Direct connection to Internet.");
  EXPECT_EQ(Item("rdbp")->text, "&Manual proxy configuration.");
  EXPECT_THAT(Item("edpx")->parent->children,
              testing::ElementsAre(Item("stpx"), Item("edpx"), Item("stpt"), Item("edpt")));
  EXPECT_EQ(Item("stpx")->text + Item("stpt")->text, "Pro&xy:Po&rt:");
  EXPECT_EQ(Item("edpx")->bounds.Width(), 4 * Item("edpt")->bounds.Width());
  EXPECT_NE(CUITItem::Constants.placementKey, 0U);
}

TEST_F(ProxyPanel, StartsDirectAndSavesEveryKeyThoughNothingChanged) {
  Open();
  // With nothing stored, the panel starts as direct, with an empty name and port 1080; the
  // brackets show that both fields are disabled.
  EXPECT_EQ(Shown(), "direct []:[1080]");
  EXPECT_EQ(dialog->Confirm(), Outcome::Saved);
  EXPECT_EQ(ReadFile(host::UserFolder() / "preferences.ini"),
            "[UnixYXFPreferences]\nProxyName=\nProxyPort=1080\nIsDirectConnection=1\n");
}

TEST_F(ProxyPanel, SavesWhatTheUserEntersOnlyWhenConfirmed) {
  Open();
  host::Click(Item("rdbp"));
  host::Type(Item("edpx"), "büro.example");
  host::Edit(Item("edpt"), "3128");  // Still being edited when OK is pressed.
  EXPECT_EQ(Stored(), "-:-:-");
  EXPECT_EQ(dialog->Confirm(), Outcome::Saved);
  EXPECT_EQ(Stored(), "büro.example:3128:0");

  // Choosing the direct connection disables the fields but keeps their text. Opening again without
  // Confirm must bring back the stored values.
  Open();
  host::Type(Item("edpx"), "cancelled");
  host::Click(Item("rdbd"));
  EXPECT_EQ(Shown(), "direct [cancelled]:[3128]");

  Open();
  EXPECT_EQ(Shown(), "manual büro.example:3128");
  host::Type(Item("edpx"), "");
  host::Click(Item("rdbd"));
  dialog->Confirm();
  // The port survives a switch to the direct connection, so 3128 is there again when the user
  // switches back.
  EXPECT_EQ(Stored(), "-:3128:1");
}

class ProxyName : public PanelTest, public testing::WithParamInterface<ZSHostEncoding> {};

// The test framework needs a distinct name for each parameter. An encoding added to the list
// without a case here would get the name "ShiftJIS" a second time and be rejected.
std::string NameOf(const testing::TestParamInfo<ZSHostEncoding>& encoding) {
  switch (encoding.param) {
    case kZSEncodingWinANSI:
      return "WinANSI";
    case kZSEncodingUTF8:
      return "UTF8";
    case kZSEncodingPDFDoc:
      return "PDFDoc";
    default:
      return "ShiftJIS";
  }
}

INSTANTIATE_TEST_SUITE_P(Under, ProxyName,
                         testing::Values(kZSEncodingWinANSI, kZSEncodingUTF8, kZSEncodingPDFDoc,
                                         kZSEncodingShiftJIS),
                         NameOf);

TEST_P(ProxyName, ShowsAndSavesAsTypedWhateverTheInterfaceEncoding) {
  host::SetUIEncoding(GetParam());
  // These are the UTF-8 bytes of "büro.example", written as escapes so that they don't depend on
  // the encoding of the source. The second escape ends at the "r", which is no hexadecimal digit.
  const std::string typed = "b\xC3\xBCro.example";
  Open();
  host::Click(Item("rdbp"));
  host::Type(Item("edpx"), typed);
  dialog->Confirm();
  EXPECT_EQ(Stored(), typed + ":1080:0");

  // Typing the shown text back in makes it count as a change by the user, so it is converted on
  // the way in and out again. The second pass would show damage that builds up with each round.
  for (int reopening = 0; reopening < 2; ++reopening) {
    Open();
    EXPECT_EQ(Shown(), "manual " + typed + ":1080");
    host::Type(Item("edpx"), Item("edpx")->text);
    dialog->Confirm();
    EXPECT_EQ(Stored(), typed + ":1080:0");
  }
}

TEST_F(ProxyPanel, KeepsThePortInRange) {
  // A stored port can be out of range as well: 70000 is brought down to 65535 by opening and
  // confirming, without any typing.
  Store("proxy", 70000, false);
  Open();
  dialog->Confirm();
  EXPECT_EQ(Stored(), "proxy:65535:0");

  // The order matters, as the cases share one dialog. "http" and "" are no numbers and leave the
  // port as it was, which is the 80 of the case before them, not the default of 1080.
  const std::pair<const char*, std::string> cases[] = {
      {"0", "0"}, {"65536", "65535"}, {"-1", "0"}, {"80", "80"}, {"http", "80"}, {"", "80"}};
  for (const auto& [typed, port] : cases) {
    host::Type(Item("edpt"), typed);
    dialog->Confirm();
    EXPECT_EQ(Stored(), "proxy:" + port + ":0") << typed;
  }
}

TEST_F(ProxyPanel, HearsOnlyOfTheUsersChangesToItsControls) {
  Store("proxy", 80, false);
  Open();
  // Setting the text directly tells the panel nothing. Each notification that follows misses in
  // one respect: the wrong kind of change, an item that is only a label, and the pane without an
  // item. So "unheard" must not be saved.
  Item("edpx")->text = "unheard";
  host::Notify(Item("edpx"), {kKELBoundsChangedNotifier, Item("edpx")});
  host::Notify(Item("stpx"), {kKELUserChangedNotifier, Item("stpx")});
  host::Notify(dialog->Pane(), {kKELUserChangedNotifier, nullptr});
  dialog->Confirm();
  EXPECT_EQ(Stored(), "proxy:80:0");
}

TEST_F(ProxyPanel, StaysEmptyAndSavesNothingWhenASuiteIsMissing) {
  Store("proxy", 80, false);
  // The stored values are written first, so that an untouched "proxy:80:0" proves that confirming
  // an empty panel overwrites nothing.
  host::Withhold("UIT Item Suite");
  Open();
  EXPECT_THAT(dialog->Pane()->children, testing::IsEmpty());
  dialog->Confirm();
  EXPECT_EQ(Stored(), "proxy:80:0");
}

TEST_F(ProxyPanel, EitherWorksOrReportsItWhenMemoryIsShort) {
  for (const bool renames : {false, true}) {
    const int failures = FailEachAllocation([&] {
      // Stores the starting values again in each run, as the run before may have saved new ones.
      Store("old", 80, false);
      const ZSErrorCode error = ErrorOf([&] {
        Open();
        EXPECT_EQ(Shown(), "manual old:80");
        host::Type(Item("edpt"), "81");
        // The name is left in the middle of editing, so Confirm has to take it over itself, and
        // that can run out of memory too.
        if (renames) host::Edit(Item("edpx"), "new");
        dialog->Confirm();
      });
      dialog.reset();

      EXPECT_THAT(error, testing::AnyOf(kErrNone, kErrNoMemory));
      // Saving is all or nothing: after an error the name and the port are both the old ones,
      // never "old:81:0" or "new:80:0" in a run that renames.
      EXPECT_EQ(Stored(), error != kErrNone ? "old:80:0" : renames ? "new:81:0" : "old:81:0");
      EXPECT_THAT(host::Leaks(), testing::AnyOf("", "1 block"));  // The panel keeps the name.
      EXPECT_EQ(ResourceAccess(), nullptr);
      EXPECT_EQ(host::FrameDepth(), 0U);
    });
    // Guards against a run in which hardly any allocation was made to fail and the checks above
    // proved nothing.
    EXPECT_GT(failures, 10);
  }
}

// A panel with no logic of its own: the test sets what InitSelf and Validate answer, and the
// counters tell how often the base class called Save and DestroySelf.
class PlainPanel : public CZolvKELPrefsPanel {
 public:
  using CZolvKELPrefsPanel::CZolvKELPrefsPanel;

  void InitSelf() override { RaiseIfError(initError); }
  ZSBool Validate() override { return valid; }
  void Save() override { ++saves; }
  void DestroySelf() override { ++disposals; }

  ZSErrorCode initError = kErrNone;
  bool valid = true;
  int saves = 0;
  int disposals = 0;
};

using PrefsPanel = PanelTest;

TEST_F(PrefsPanel, LoadsHiddenAndReportsItsSizeFromTheGivenCorner) {
  const PlainPanel panel(IDS_FULL_NAME, kProxyLayout, 0);
  const host::OwnedDialog owner(host::NewDialog());
  host::Item* pane = host::AddPane(owner.get());
  // On input only the left and top count. Loading fills in the right and bottom from the size of
  // the root item, which therefore must start at 30 and 20.
  ZVRect rect = {30, 20, 0, 0};
  Record().load(pane, &rect, Record().clientData);

  host::Item* root = pane->children.at(0);
  EXPECT_EQ(rect, (ZVRect{30, 20, 30 + root->bounds.Width(), 20 + root->bounds.Height()}));
  EXPECT_FALSE(root->visible);
  Record().show(Record().clientData);
  EXPECT_TRUE(root->visible);
  EXPECT_EQ(HideMeInitProc(root), kErrNone);
  EXPECT_FALSE(root->visible);
}

TEST_F(PrefsPanel, IsSavedOnlyWhenValidAndDisposedOfOnlyWhenLoaded) {
  PlainPanel panel(IDS_FULL_NAME, kProxyLayout, 0);
  panel.initError = kErrGeneral;
  // A panel whose InitSelf raised was never loaded, so its DestroySelf must not be called.
  EXPECT_EQ(ErrorOf([&] { Open(); }), kErrGeneral);
  EXPECT_EQ(panel.disposals, 0);

  panel.initError = kErrNone;
  Open();
  host::Click(Item("rdbp"));
  panel.valid = false;
  EXPECT_EQ(dialog->Confirm(), Outcome::Refused);
  panel.valid = true;
  EXPECT_EQ(dialog->Confirm(), Outcome::Saved);
  // The panel is a local and dies before the dialog of the fixture would, so the dialog has to be
  // closed here. That also brings about the one disposal counted below.
  dialog.reset();
  EXPECT_EQ(panel.saves, 1);
  EXPECT_EQ(panel.disposals, 1);
}

TEST_F(PrefsPanel, TakesItsNamesAsGivenAndReportsAMissingLayout) {
  EXPECT_STREQ(PlainPanel(nullptr, 0, nullptr, 0, 0).GetName(), "");

  const std::string longName(2000, 'n');
  const PlainPanel panel(longName.c_str(), 0, longName.c_str(), 0, 0);
  // Longer names are cut to their first 255 characters, and a null name gives the empty one.
  EXPECT_EQ(panel.GetName(), longName.substr(0, 255));
  EXPECT_EQ(ErrorOf([&] { Open(); }), kErrBadArgument);
  // The failed load must also put the resource access back.
  EXPECT_EQ(ResourceAccess(), nullptr);
}

}  // namespace
