// netrova-host --preferences, worked with real key presses.
#include <gmock/gmock.h>

#include "host/Folders.h"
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
  PreferencesWindow() {
    // There is no window manager to hand the window the keyboard.
    const auto takesFocus = [] {
      return Xdotool({"search", "--onlyvisible", "--name", "^Preferences$", "windowfocus"});
    };
    EXPECT_TRUE(Eventually([&] { return takesFocus() || program.Wait({}).has_value(); }));
  }

  void Press(const std::string& key) { EXPECT_TRUE(Xdotool({"key", key})); }
  void Type(const std::string& text) { EXPECT_TRUE(Xdotool({"type", text})); }

  ChildProcess program{BuiltProgram("netrova-host", {"--preferences"})};
};

class PreferencesTest : public HostTest {
 protected:
  PreferencesTest() { setenv("G_DEBUG", "fatal-criticals", true); }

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

  peers::ScriptedServer server;
  const std::string url = server.Serve(peers::Answer(200, "by proxy"));
  ChildProcess fetch(BuiltProgram("netrova-host", {url}));
  EXPECT_EQ(fetch.Wait(), 0) << fetch.Errors() << ReadFile(file);
  EXPECT_EQ(fetch.Output(), "by proxy");
  EXPECT_THAT(proxy.Log(), HasSubstr("GET " + url));
}

TEST_F(PreferencesTest, CancelSavesNothingAndAFailedSaveIsAFailure) {
  const VirtualDisplay display;
  PreferencesWindow cancelled;
  cancelled.Press("alt+m");
  cancelled.Press("alt+c");
  ASSERT_EQ(cancelled.program.Wait(), 0) << cancelled.program.Errors();
  EXPECT_FALSE(exists(file));

  create_directories(file);
  PreferencesWindow confirmed;
  confirmed.Press("alt+m");
  confirmed.Press("Return");
  EXPECT_EQ(confirmed.program.Wait(), 1);
  EXPECT_THAT(confirmed.program.Errors(), HasSubstr("cannot save the preferences"));
}

TEST_F(PreferencesTest, NeedsADisplayAndTakesNoUrl) {
  ChildProcess blind(BuiltProgram("netrova-host", {"--preferences"}));
  EXPECT_EQ(blind.Wait(), 1);
  EXPECT_THAT(blind.Errors(), HasSubstr("no display"));
  EXPECT_EQ(ChildProcess(BuiltProgram("netrova-host", {"--preferences", "file:///"})).Wait(), 2);
}

}  // namespace
