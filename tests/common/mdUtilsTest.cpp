/*
 * Exercises alerts, temporary files, network probes, locale conversion and GTK helpers in a real
 * process environment. Alert tests replace the user with a handler that records the alert and
 * answers with a chosen button, so a test sets the answer first and reads the record afterwards.
 * Temporary files are made in the fixture's folder, which is then inspected for leftovers. Widget
 * tests add a virtual display to the alert fixture, because the helpers there create actual X
 * windows.
 */
#include "common/mdUtils.h"

#include <gtk/gtk.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <clocale>
#include <csignal>
#include <fstream>

#include "common/mdUtilsAlerts.h"
#include "common/miUtils.h"
#include "host/Alerts.h"
#include "host/LocalFileSystem.h"
#include "host/Texts.h"
#include "support/Faults.h"
#include "support/Locales.h"
#include "support/PluginTest.h"
#include "support/VirtualDisplay.h"
#include "support/peers/Port.h"

// Last, because Xlib's macros take names that GoogleTest uses.
#include <gdk/gdkx.h>

#include "common/mdUtilsWidgets.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Labels = std::vector<std::string>;

// The handler captures this fixture, so an alert may be raised only while the fixture lives. It
// overwrites the previous record, and a test that expects no buttons therefore also proves that
// the alert arrived.
class AlertTest : public PluginTest {
 protected:
  AlertTest() {
    host::SetAlertUser([this](const host::Alert& alert) {
      shown = alert;
      return pressed;
    });
  }

  host::Alert shown = {};
  // Buttons count from 1, and 0 means that the host reported none of them.
  int32_t pressed = 1;
};

TEST_F(AlertTest, EachFamilyNumbersItsAnswers) {
  // The two families number Yes and No the opposite way round: pressing the first button of set 2
  // gives 4 in md and 3 in mi. An answer without a button becomes a refusal in md, such as 2 for
  // set 3, but 0 in mi. Sets outside 0 to 3 show no buttons and answer 0.
  const struct {
    int set;
    Labels labels;
    std::array<int, 4> md, mi;  // When the host answers 0, 1, 2 and 3.
  } kCases[] = {
      {0, {"OK"}, {1, 1, 1, 1}, {0, 1, 0, 0}},
      {1, {"OK", "Cancel"}, {2, 1, 2, 2}, {0, 1, 2, 0}},
      {2, {"Yes", "No"}, {3, 4, 3, 3}, {0, 3, 4, 0}},
      {3, {"Yes", "No", "Cancel"}, {2, 4, 3, 2}, {0, 3, 4, 2}},
      {4, {}, {}, {}},
      {-1, {}, {}, {}},
  };
  for (const auto& [set, labels, md, mi] : kCases) {
    for (pressed = 0; pressed < 4; ++pressed) {
      SCOPED_TRACE(testing::Message() << "set " << set << ", button " << pressed);
      EXPECT_EQ(mdAlertText(nullptr, mdAlertIcon::Error, mdAlertButtons(set), ""),
                mdAlertAnswer(md[pressed]));
      EXPECT_EQ(shown.buttons, labels);
      // The mi family counts its button sets from one, the md family from zero, hence the + 1.
      EXPECT_EQ(miZVAlertChar(nullptr, ZVAlertIcon::Note, ZVAlertButtons(set + 1), "", false),
                miAlertAnswer(mi[pressed]));
      EXPECT_EQ(shown.buttons, labels);
    }
  }
}

TEST_F(AlertTest, FormatsItsMessage) {
  mdAlert(mdAlertIcon::Error, mdAlertButtons::Ok, IDS_SSL_CERT_FAILURE, "example.org", 443);
  EXPECT_EQ(shown, (host::Alert{ZVAlertIcon{1},
                                "SSL Error!!!. Try <zolvshow -installCertificate example.org 443> "
                                "on command line or refer help.",
                                {"OK"},
                                true}));
  // An ID equal to the size of the string table has no string, which gives an empty message.
  mdAlertEx(nullptr, mdAlertIcon::Information, mdAlertButtons::Ok, kmiZStringSize);
  EXPECT_EQ(shown, (host::Alert{ZVAlertIcon{2}, "", {"OK"}, true}));
  mdAlertStr(nullptr, mdAlertIcon::Question, mdAlertButtons::Ok, "%3000d", 1);
  // The field is padded to 3000 characters and the digit comes last, so the message is cut to 2049
  // spaces before the digit is reached.
  EXPECT_EQ(shown, (host::Alert{ZVAlertIcon{3}, std::string(2049, ' '), {"OK"}, true}));
  // This call takes its text as it is, so a percent sign in it is not a format.
  mdAlertText(nullptr, mdAlertIcon::Warning, mdAlertButtons::Ok, "100%s");
  EXPECT_EQ(shown, (host::Alert{ZVAlertIcon{3}, "100%s", {"OK"}, true}));
  mdAlertText(nullptr, mdAlertIcon{4}, mdAlertButtons::Ok, "");
  EXPECT_EQ(shown.icon, ZVAlertIcon{0});
}

TEST_F(AlertTest, ShowsHostTextsAndNeverRaises) {
  const HostText word(ZSExtra_TextFromDocString("Retry"));
  // The word serves both as the message and as the second button's label; a null label keeps the
  // standard one.
  miZVAlertEx(nullptr, ZVAlertIcon::Stop, ZVAlertButtons::YesNoCancel, word.get(), nullptr,
              word.get(), nullptr, true);
  EXPECT_EQ(shown, (host::Alert{ZVAlertIcon::Stop, "Retry", {"Yes", "Retry", "Cancel"}, true}));

  const auto show = [] {
    return miZVAlertCodeEx(nullptr, ZVAlertIcon::Note, ZVAlertButtons::Ok, IDS_SSL_CERT_FAILURE,
                           "bücher", false);
  };
  // No guard surrounds the calls, as failed allocations must not raise out of an alert. The last
  // round runs undisturbed and leaves its message in the record.
  EXPECT_GT(FailEachAllocation(show), 1);
  // The single argument fills %s, and %d stays in the message for want of a number.
  EXPECT_EQ(
      shown.message,
      "SSL Error!!!. Try <zolvshow -installCertificate bücher %d> on command line or refer help.");
  const Raising fault(ZolvView_AlertWithParams, kErrGeneral);
  EXPECT_EQ(show(), miAlertAnswer::Nothing);
}

using mdUtilsTest = PluginTest;

TEST_F(mdUtilsTest, ATemporaryFileHasAFolderOfItsOwn) {
  // The folders in the name are dropped, so it cannot lead out of the temporary folder, and the
  // byte E9 is read as é.
  ZSPathName path = miCreateTempFile("../up/caf\xE9.pdf");
  ASSERT_NE(path, nullptr);
  const std::filesystem::path file = host::LocalPathOf(path);
  EXPECT_EQ(file.filename(), "café.pdf");
  EXPECT_EQ(file.parent_path().extension(), ".dir");
  EXPECT_EQ(file.parent_path().parent_path(), folder);
  // Only the folder exists so far; creating the file is left to the caller.
  EXPECT_TRUE(std::filesystem::is_empty(file.parent_path()));
  std::ofstream(file) << "contents";
  miDestroyTempFile(path);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(mdUtilsTest, AFailedTemporaryFileLeavesNoFolder) {
  // After the last slash these names leave nothing, "." or "..", none of which can name a file.
  for (const char16_t* name : {u"", u"a/", u".", u"..", u"a/..", u"\xD800/.."}) {
    const HostText text(ZSExtra_TextFromUnicode(name, kZSUTF16Host));
    EXPECT_EQ(miCreateZSTempFile(text.get()), nullptr) << host::TextAsUtf8(text.get());
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder));

  // Three dots are an ordinary file name, unlike one or two.
  const HostText name(ZSExtra_TextFromDocString("..."));
  std::vector<ZSPathName> made;
  FailEachAllocation([&] {
    ZSPathName path = nullptr;
    IgnoringErrors([&] { path = miCreateZSTempFile(name.get()); });
    if (path != nullptr) made.push_back(path);
  });
  // Rounds with a failed allocation return no path, so only the undisturbed round adds one. Once
  // that is destroyed, a remaining folder would come from a failed round.
  ASSERT_EQ(made.size(), 1U);
  miDestroyTempFile(made[0]);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_FALSE(entry.is_directory());
  }
}

TEST_F(mdUtilsTest, TheResolverStillWorksAfterATimeOut) {
  // Before it asks any server about a name without dots, the resolver reads this file. A pipe that
  // nobody writes keeps it there.
  const std::filesystem::path aliases = folder / "aliases";
  Require(mkfifo(aliases.c_str(), S_IRWXU), "mkfifo");
  setenv("HOSTALIASES", aliases.c_str(), true);

  char address[16] = "old";
  const auto start = Clock::now();
  EXPECT_FALSE(mdNetworkResolveHostname("stalled", address, 1));
  EXPECT_GE(Clock::now() - start, 1s);
  // A failure empties the buffer, so an older address cannot be mistaken for the answer.
  EXPECT_STREQ(address, "");
  sigset_t blocked;
  sigprocmask(SIG_BLOCK, nullptr, &blocked);
  // Jumping out of a signal handler can leave its signal blocked, and then the next time-out would
  // not fire.
  EXPECT_FALSE(sigismember(&blocked, SIGALRM));

  EXPECT_TRUE(mdNetworkResolveHostname("localhost", address, 0));
  EXPECT_STREQ(address, "127.0.0.1");
  EXPECT_FALSE(mdNetworkResolveHostname("not a name", address, 30));
  EXPECT_STREQ(address, "");
}

TEST_F(mdUtilsTest, ProbesAPortAlsoWithAHighDescriptor) {
  const peers::Port port;
  // With the low numbers taken, the probe's socket gets a high one. A descriptor of FD_SETSIZE or
  // more does not fit the set that select uses.
  const std::vector<Descriptor> taken = TakeLowDescriptors();

  // Nobody listens yet, so the connection is refused well before the 30 seconds are over.
  EXPECT_FALSE(mdNetworkCanConnect("127.0.0.1", port.Number(), 30000));
  Require(listen(port.Socket(), 0), "listen");
  EXPECT_TRUE(mdNetworkCanConnect("127.0.0.1", port.Number(), 30000));

  // That connection has filled the backlog, so the next gets no answer.
  const auto start = Clock::now();
  EXPECT_FALSE(mdNetworkCanConnect("127.0.0.1", port.Number(), 200));
  EXPECT_GE(Clock::now() - start, 200ms);
}

TEST_F(mdUtilsTest, FollowsTheUsersLocale) {
  EXPECT_EQ(mdAtof("1.5"), 1.5);
  ASSERT_TRUE(UseGermanLocale(folder));

  // German writes a decimal comma, yet the point must still be understood. Reading ends at the
  // second point.
  EXPECT_EQ(mdAtof("-1.5.5"), -1.5);
  // The literal is split because "e" would otherwise be read as a further digit of the escape
  // \xDF.
  EXPECT_EQ(Take(unix_locale_from_utf8("Grüße")),
            "Gr\xFC\xDF"
            "e");
  EXPECT_EQ(Take(unix_locale_to_utf8("Gr\xFC")), "Grü");
  EXPECT_EQ(Take(unix_locale_from_utf8("5 €")), "5 €") << "not in Latin-1";
  EXPECT_EQ(unix_locale_to_utf8(nullptr), nullptr);
}

TEST_F(mdUtilsTest, WhatCannotBeConvertedIsCopiedAsTheBytesItIs) {
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  // Neither UTF-8 nor ASCII, and begun like a marked string, in a block of its own size.
  const auto bytes = std::make_unique<char[]>(4);
  // The range includes the literal's closing zero, which fills the four bytes exactly. Reading the
  // text as 16-bit units would run past the block.
  std::ranges::copy(
      "\xFE\xFF"
      "a",
      bytes.get());
  EXPECT_EQ(Take(unix_locale_from_utf8(bytes.get())), bytes.get());
  EXPECT_EQ(Take(unix_locale_to_utf8(bytes.get())), bytes.get());
}

TEST_F(mdUtilsTest, KnowsWhatAShellWouldInterpret) {
  EXPECT_TRUE(mdIsCommandLineSafe("~/My \"Bücher\" (2) #1!\\.pdf"));
  // The lone byte C3 begins a UTF-8 character that never ends, whereas the complete "ü" above is
  // accepted.
  for (const char unsafe : std::string_view(";`$><|'{}*?&\n\r\xC3")) {
    EXPECT_FALSE(mdIsCommandLineSafe((std::string("a") + unsafe + "b").c_str())) << unsafe;
  }
}

TEST_F(mdUtilsTest, SmallServices) {
  EXPECT_EQ(mdStricmp("Proxy", "pROXY"), 0);
  // Case is folded first: raw "Z" would sort before "a".
  EXPECT_EQ(mdStricmp("Z", "a"), 1);
  EXPECT_EQ(mdStricmp("\xE9", "a"), -1);
  // Bytes compare as signed, which puts E9 below "a", but the end of a text still sorts before it.
  EXPECT_EQ(mdStricmp("a\xE9", "A"), 1);
  EXPECT_EQ(mdStricmp("", "\xE9"), -1);

  char swapped[] = ".....";
  mdSwab("abcde", swapped, 5);
  // Only whole pairs are written, so the odd fifth byte leaves the point in place.
  EXPECT_STREQ(swapped, "badc.");
  mdSwab(swapped, swapped, 2);
  EXPECT_STREQ(swapped, "abdc.");

  PDColorValue color = {PDColorSpace::Gray, {1, 1, 1, 1}};
  EXPECT_TRUE(mdGetSystemHighlightColor(&color, true));
  EXPECT_EQ(color.space, PDColorSpace{1});
  // The three components are 1.0 in fixed point, and the unused fourth is cleared from its old 1.
  EXPECT_EQ(std::to_array(color.value), (std::array{0x10000, 0x10000, 0x10000, 0}));

  testing::internal::CaptureStderr();
  mdOutputDebugString("100%s");
  dbgprintf("silent");
  mdAssert(false);
  // The debug text is written without formatting; dbgprintf prints nothing, and the failed
  // assertion neither prints nor stops.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "100%s");
}

class WidgetTest : public AlertTest {
 protected:
  const VirtualDisplay display;
};

TEST_F(WidgetTest, TheRootWindowIsHiddenAndGivesTheButtonLabels) {
  const auto resources = WriteFile("resources", "*zvOKButton: Gut\n*zvYesButton: Ja\n");
  setenv("XENVIRONMENT", resources.c_str(), true);
  // Asked before the root window exists, the label is the built-in one, and it is kept from then
  // on.
  EXPECT_STREQ(GetButtonString(mdButton::Ok), "OK");

  GtkWidget* root = mdInitUtils();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(gtk_widget_get_realized(Unix_GetAppWidget()));
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(gtk_widget_get_xdisplay(root), gtk_widget_get_xwindow(root),
                                   &attributes));
  EXPECT_EQ(attributes.map_state, IsUnmapped);
  EXPECT_EQ(GTK_WINDOW(root)->position, GTK_WIN_POS_CENTER);
  GdkWMDecoration decorations = GDK_DECOR_ALL;
  EXPECT_TRUE(gdk_window_get_decorations(gtk_widget_get_window(root), &decorations));
  EXPECT_EQ(decorations, 0);

  mdAlertText(nullptr, mdAlertIcon::Question, mdAlertButtons::YesNo, "");
  EXPECT_EQ(shown.buttons, (Labels{"Ja", "No"}));
  EXPECT_STREQ(GetButtonString(mdButton::Ok), "OK") << "a label is looked up only once";

  setenv("ZOLV_PLUGIN_PARENTLESS_ROOT", "", true);
  // GDK returns false when no decoration hint was set, which the variable brings about even with
  // an empty value.
  EXPECT_FALSE(gdk_window_get_decorations(gtk_widget_get_window(mdInitUtils()), &decorations));
}

TEST_F(WidgetTest, ALayoutAnswersWithTheWindowThatScrolls) {
  GtkWidget* window = Unix_GetAppWidget();
  GtkWidget* layout = gtk_layout_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(window), layout);

  // A GtkLayout has an outer window and a bin window that holds its children and scrolls. Children
  // placed in the outer one would not move along.
  const Window scrolling = gtk_widget_get_xwindow(layout);
  EXPECT_EQ(scrolling, GDK_WINDOW_XID(gtk_layout_get_bin_window(GTK_LAYOUT(layout))));
  EXPECT_NE(scrolling, GDK_WINDOW_XID(gtk_widget_get_window(layout)));
  EXPECT_EQ(XWidthOfScreen(gtk_widget_get_xscreen(layout)), VirtualDisplay::kWidth);
}

}  // namespace
