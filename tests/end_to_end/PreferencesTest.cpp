// The preferences of netrova-host across its starts, most of them entered with real key presses.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "host/Folders.h"
#include "host/Preferences.h"
#include "support/HostTest.h"
#include "support/VirtualDisplay.h"
#include "support/peers/ScriptedServer.h"
#include "support/peers/Tinyproxy.h"

namespace {

using testing::HasSubstr;

bool Xdotool(Command command) {
  command.insert(command.begin(), "xdotool");
  return ChildProcess(command).Wait() == 0;
}

// The program, with its window open. The X server delivers keys in order, so nothing has to wait
// between them.
class PreferencesWindow {
 public:
  PreferencesWindow() { Focus("Preferences"); }

  // There is no window manager to hand a window the keyboard. False when the program has ended
  // without showing one of that title.
  bool Focus(const std::string& title) {
    const auto takesFocus = [&] {
      return Xdotool({"search", "--onlyvisible", "--name", "^" + title + "$", "windowfocus"});
    };
    EXPECT_TRUE(Eventually([&] { return takesFocus() || program.Wait({}).has_value(); }));
    return !program.Wait({}).has_value();
  }

  void Press(const std::string& key) { EXPECT_TRUE(Xdotool({"key", key})); }
  void Type(const std::string& text) { EXPECT_TRUE(Xdotool({"type", text})); }

  ChildProcess program{BuiltProgram("netrova-host", {"--preferences"})};
};

class PreferencesTest : public HostTest {
 protected:
  PreferencesTest() { setenv("G_DEBUG", "fatal-criticals", true); }

  // Fetches with a new netrova-host, which has to go through `proxy`, and answers what it wrote to
  // its standard error.
  std::string FetchThrough(const peers::Tinyproxy& proxy) const {
    peers::ScriptedServer server;
    const std::string url = server.Serve(peers::Answer(200, "by proxy"));
    ChildProcess fetch(BuiltProgram("netrova-host", {url}));
    EXPECT_EQ(fetch.Wait(), 0) << fetch.Errors() << ReadFile(file);
    EXPECT_EQ(fetch.Output(), "by proxy");
    EXPECT_THAT(proxy.Log(), HasSubstr("GET " + url));
    return fetch.Errors();
  }

  const std::filesystem::path file = host::UserFolder() / "preferences.ini";
};

TEST_F(PreferencesTest, TheNextTransferGoesThroughTheProxyThatWasEntered) {
  const peers::Tinyproxy proxy;
  {
    const VirtualDisplay display;
    PreferencesWindow window;
    window.Press("alt+m");
    window.Press("alt+x");
    window.Type("127.0.0.1");
    window.Press("alt+r");
    // The field takes neither a letter nor the digit that would make the port too high.
    window.Type("x" + std::to_string(proxy.PortNumber()) + "9");
    window.Press("Return");
    ASSERT_EQ(window.program.Wait(), 0) << window.program.Errors();
  }

  FetchThrough(proxy);
}

TEST_F(PreferencesTest, ASettingThatTheFileCannotHoldCostsNoOther) {
  const peers::Tinyproxy proxy;
  host::SetPreferenceString("UnixYXFPreferences", "ProxyName", "127.0.0.1");
  host::SetPreferenceInt("UnixYXFPreferences", "ProxyPort", proxy.PortNumber());
  host::SetPreferenceInt("UnixYXFPreferences", "IsDirectConnection", 0);
  for (const char* key : {"line\nend", "#k", "a[b]"}) {
    EXPECT_THROW(host::SetPreferenceInt("UnixYXFPreferences", key, 1), host::Raised) << key;
  }
  ASSERT_EQ(host::SavePreferences(), std::nullopt);

  EXPECT_EQ(FetchThrough(proxy), "");
}

TEST_F(PreferencesTest, CancelSavesNothing) {
  const VirtualDisplay display;
  PreferencesWindow window;
  window.Press("alt+m");
  window.Press("alt+c");
  ASSERT_EQ(window.program.Wait(), 0) << window.program.Errors();
  EXPECT_FALSE(exists(file));
}

TEST_F(PreferencesTest, AFailedSaveIsShownAndKeepsWhatWasTyped) {
  const VirtualDisplay display;
  create_directories(file);
  PreferencesWindow window;
  window.Press("alt+m");
  window.Press("alt+x");
  window.Type("typed.example");
  window.Press("Return");
  ASSERT_TRUE(window.Focus("Preferences Not Saved")) << window.program.Errors();
  window.Press("Return");

  remove(file);
  ASSERT_TRUE(window.Focus("Preferences"));
  window.Press("Return");
  ASSERT_EQ(window.program.Wait(), 0) << window.program.Errors();
  EXPECT_THAT(ReadFile(file), HasSubstr("ProxyName=typed.example\n"));
}

TEST_F(PreferencesTest, CancelAfterAFailedSaveLeavesAndFails) {
  const VirtualDisplay display;
  create_directories(file);
  PreferencesWindow window;
  window.Press("Return");
  ASSERT_TRUE(window.Focus("Preferences Not Saved")) << window.program.Errors();
  window.Press("Return");
  ASSERT_TRUE(window.Focus("Preferences"));
  window.Press("alt+c");
  EXPECT_EQ(window.program.Wait(), 1);
  EXPECT_THAT(window.program.Errors(), HasSubstr("cannot save the preferences"));
  EXPECT_TRUE(is_directory(file));
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsKeptBesideTheSavedOne) {
  const std::string damaged =
      "[Viewer]\nZoom=150\n[UnixYXFPreferences]\nProxyName=proxy.example.org\nProxyPort=3128\n"
      "IsDirectConnection=0\ngarbage\n";
  WriteFile("netrova-host/preferences.ini", damaged);
  const VirtualDisplay display;
  PreferencesWindow window;
  window.Press("Return");
  ASSERT_EQ(window.program.Wait(), 0) << window.program.Errors();

  const std::filesystem::path kept = file.string() + ".damaged";
  EXPECT_EQ(ReadFile(kept), damaged);
  EXPECT_EQ(ReadFile(file),
            "[UnixYXFPreferences]\nProxyName=\nProxyPort=1080\nIsDirectConnection=1\n");
  // One message, which names where the file is kept.
  const std::string errors = window.program.Errors();
  EXPECT_THAT(errors, HasSubstr("warning: " + file.native() + " cannot be read"));
  EXPECT_EQ(errors.find("netrova-host:"), errors.rfind("netrova-host:")) << errors;
  EXPECT_THAT(errors, HasSubstr(kept.native()));
}

// Opening a FIFO for reading waits for a writer, and the plug-in asks for a preference as it
// starts.
TEST_F(PreferencesTest, AFifoInPlaceOfTheFileGivesTheDefaultsAtOnce) {
  const std::filesystem::path document = WriteFile("document", "read at once");
  const std::filesystem::path fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), S_IRUSR | S_IWUSR), 0);
  create_directories(file.parent_path());
  for (const bool throughALink : {false, true}) {
    SCOPED_TRACE(throughALink ? "a link to a FIFO" : "a FIFO");
    remove(file);
    if (throughALink) {
      create_symlink(fifo, file);
    } else {
      ASSERT_EQ(mkfifo(file.c_str(), S_IRUSR | S_IWUSR), 0);
    }
    ChildProcess fetch(BuiltProgram("netrova-host", {"file://" + document.native()}));
    ASSERT_EQ(fetch.Wait(), 0) << fetch.Errors();
    EXPECT_EQ(fetch.Output(), "read at once");
    EXPECT_THAT(
        fetch.Errors(),
        HasSubstr(" cannot be read: it is not a regular file; using the default preferences"));
  }
}

// The stand-in opens the file itself, and needs no other name for it.
TEST_F(PreferencesTest, TheFileIsReadWhereProcIsAbsent) {
  const peers::Tinyproxy proxy;
  WriteFile(file, "[UnixYXFPreferences]\nIsDirectConnection=0\nProxyName=127.0.0.1\nProxyPort=" +
                      std::to_string(proxy.PortNumber()) + "\n");
  peers::ScriptedServer server;
  const std::string url = server.Serve(peers::Answer(200, "by proxy"));
  ChildProcess fetch(WithoutDescriptorNames(BuiltProgram("netrova-host", {url})));
  ASSERT_EQ(fetch.Wait(), 0) << fetch.Errors();
  EXPECT_EQ(fetch.Output(), "by proxy");
  EXPECT_EQ(fetch.Errors(), "");
  EXPECT_THAT(proxy.Log(), HasSubstr("GET " + url));
}

TEST_F(PreferencesTest, NeedsADisplayAndTakesNoUrl) {
  ChildProcess blind(BuiltProgram("netrova-host", {"--preferences"}));
  EXPECT_EQ(blind.Wait(), 1);
  EXPECT_THAT(blind.Errors(), HasSubstr("no display"));
  EXPECT_EQ(ChildProcess(BuiltProgram("netrova-host", {"--preferences", "file:///"})).Wait(), 2);
}

}  // namespace
