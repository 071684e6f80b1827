// The string table, the embedded resources and the language module.
#include <gmock/gmock.h>

#include <clocale>

#include "common/StringTableBuilder.h"
#include "common/mdUtils.h"
#include "common/plugin.h"
#include "host/Encodings.h"
#include "host/Preferences.h"
#include "host/Resources.h"
#include "host/StringTables.h"
#include "host/Texts.h"
#include "support/Faults.h"
#include "support/PluginTest.h"
#include "zolvane/access.h"

namespace {

using namespace std::string_view_literals;
using testing::ElementsAre;

using StringTableTest = PluginTest;

// The buffer starts full of x, so a text without a terminator or one left unwritten is noticed.
std::string String(StrIDS id, int16_t size = 200, decltype(mdGetString) get = mdGetString) {
  std::vector<char> buffer(size, 'x');
  return get(id, buffer.data(), size) != nullptr ? buffer.data() : "(null)";
}

// The variable has to be set first, because mdCommonInit reads it when it picks the language
// module. A preference other than 0 would take precedence.
void ChooseLanguage(const char* language) {
  setenv("ZOLV_LANG", language, true);
  EXPECT_TRUE(mdCommonInit());
}

// A constant at namespace scope, because the builder takes the entries as a template argument.
constexpr StringTableEntry kSample[] = {{"A2", u"é"}, {"A", u""}, {"/b", u"€x"}};

TEST(StringTableFormatTest, TheBuilderWritesWhatTheHostReads) {
  constexpr std::string_view kBytes =
      "ZString Binary Format\1\5\0"
      "\0\0\0\2"
      "\0\0\0\4\0\0\0\6"
      "\0\0\0\2\0\0\0\2\0\0\0\1\0\0\0\0\0\0\0\2\0\0\0\4"
      "\0\0\0\1"
      "A2\0\xE9"
      "A"
      "/b\x20\xAC\0x"sv;
  constexpr auto kBuilt = BuildStringTable<kSample>();
  // The built array has one byte at its end that does not belong to the format.
  EXPECT_EQ(std::string_view(kBuilt.data(), kBuilt.size() - 1), kBytes);
  // The bytes hold the keys without their $$$ prefix; the parser puts it back.
  EXPECT_EQ(host::ParseStringTable(kBytes),
            (host::StringTable{{"$$$A2", u"é"}, {"$$$A", u""}, {"$$$/b", u"€x"}}));
  // A table cut off at any point must raise an error and not pass for a shorter one.
  for (size_t size = 0; size < kBytes.size(); ++size) {
    EXPECT_THROW(host::ParseStringTable(kBytes.substr(0, size)), host::Raised) << size;
  }
}

TEST_F(StringTableTest, EmbedsTwoTablesAndTheLayout) {
  // Has to stay open until the last check, since the host finds the plug-in's texts only while a
  // context is open.
  const StKELResourceContext2 context;
  const auto resource = [](const char* type, int32_t id) {
    return host::FindResource(host::PluginRef(), type, id).value();
  };
  EXPECT_EQ(resource("ZDCT", 10000), "ZString Binary Format\1\5\0\0\0\0\0"sv);
  EXPECT_EQ(resource("ZDCT", 10001).substr(24, 4), "\0\0\0\x16"sv) << "22 groups";
  EXPECT_EQ(resource("LYOT", 10101).size(), 725U);

  // The host ignores the case of the type, whereas RsxEnumResources below does not.
  const host::StringTable english = host::ParseStringTable(resource("zdct", 10001));
  EXPECT_EQ(english.size(), 33U);
  for (int16_t id = 0; id < kmiZStringSize; ++id) {
    EXPECT_TRUE(english.contains(miZStrings[id])) << id;
  }
  EXPECT_EQ(host::FindText(host::PluginRef(), "$$$/Dialogs/YXF/ProxySettings/Port"), u"Po&rt:");
}

TEST_F(StringTableTest, FindsAndEnumeratesResources) {
  EXPECT_EQ(RsxFindResource(gHandle, 10101, nullptr, ""), &_resourceData[2]);
  EXPECT_EQ(RsxFindResource(gHandle, 10101, "ZDCT", nullptr), nullptr);
  EXPECT_EQ(RsxFindResource(gHandle, 10101, "LYOT", "named"), nullptr);
  EXPECT_EQ(RsxFindResource(nullptr, 10101, "LYOT", nullptr), nullptr);
  // A module that is loaded but has no resource table gives null as well.
  EXPECT_EQ(RsxFindResource(dlopen("libc.so.6", RTLD_NOW), 10101, "LYOT", nullptr), nullptr);

  // The ids that were visited, and then the result.
  const auto enumerate = [](const char* type, int answer) {
    std::vector<int> log = {answer};
    // Without captures the lambda converts to a function pointer, so the log travels through
    // `data`. Its last element is the answer to return, and ids go in before it.
    const RsxEnumProc note = [](ZSModule, const char*, int32_t id, void* data) {
      auto& log = *static_cast<std::vector<int>*>(data);
      log.insert(log.end() - 1, id);
      return log.back();
    };
    const int result = RsxEnumResources(gHandle, type, note, &log);
    log.back() = result;
    return log;
  };
  EXPECT_THAT(enumerate("ZDCT", 7), ElementsAre(10000, 10001, 7));
  // An answer of 0 stops the walk after the first id and makes the result 1. Otherwise the result
  // is the last answer, or 0 when nothing matched.
  EXPECT_THAT(enumerate("ZDCT", 0), ElementsAre(10000, 1));
  EXPECT_THAT(enumerate("zdct", 7), ElementsAre(0));
}

TEST_F(StringTableTest, LooksTextsUpByNumber) {
  EXPECT_EQ(String(IDS_REAL_VERSION), "B10");
  EXPECT_EQ(String(IDS_UNIX_ABOUT_VERSION), "7.0.8 May  7 2006");
  // Four letters and the terminator fill the five bytes.
  EXPECT_EQ(String(IDS_YXF_NAME, 5), "Prox");
  EXPECT_EQ(String(IDS_YXF_NAME, 0), "(null)");
  EXPECT_EQ(String(IDS_ABOUT_DESCRIPTION2), "(null)");
  EXPECT_EQ(miGetZStringID("IDS_YXF_NAME"), 22);
  // The tag must be given without its prefix; 26 is the answer for an unknown name and is no valid
  // id, as the loop below checks.
  EXPECT_EQ(miGetZStringID("$$$IDS_YXF_NAME"), 26);
  EXPECT_STREQ(miGetZStringTagName(IDS_SSL_CERT_FAILURE), "$$$IDS_SSL_CERT_FAILURE");

  const HostText text(ZSExtra_NewText());
  for (const StrIDS unknown : {StrIDS{-1}, StrIDS{26}}) {
    char buffer[] = "kept";
    EXPECT_EQ(mdGetString(unknown, buffer, sizeof buffer), nullptr);
    EXPECT_STREQ(buffer, "kept");
    // Fills the text first, to show that miGetZStringEx leaves it alone for an unknown id while
    // miGetZSText empties it.
    miGetZStringEx(IDS_LANGUAGE, text.get());
    miGetZStringEx(unknown, text.get());
    EXPECT_EQ(text->units, u"ENU");
    miGetZSText(unknown, text.get());
    EXPECT_EQ(text->units, u"");
  }
}

TEST_F(StringTableTest, AFailingHostGivesEmptyTexts) {
  // Lets go of the table found at the start, so that the next lookup has to ask the host, which
  // now withholds it.
  ReleaseZStringSuites();
  host::Withhold(QKAccessTable::kName);
  EXPECT_EQ(String(IDS_LANGUAGE), "(null)");
  host::Offer(QKAccessTable::kName, 3);
  host::FailAllocation(1);
  EXPECT_EQ(String(IDS_LANGUAGE), "(null)");
  {
    const Raising fault(ZSExtra_GetEncoded, kErrGeneral);
    EXPECT_EQ(String(IDS_LANGUAGE), "(null)");
  }
  EXPECT_EQ(String(IDS_LANGUAGE), "ENU");
  // The failed lookups in between must not have taken further references.
  EXPECT_EQ(host::SuiteReferences(QKAccessTable::kName), 1);
  ReleaseZStringSuites();
  // A second release must do nothing, or the count would fall below zero.
  ReleaseZStringSuites();
  EXPECT_EQ(host::SuiteReferences(QKAccessTable::kName), 0);
}

using StringFilterTest = HostTest;

TEST_F(StringFilterTest, FiltersEveryTextWithTheFilterReadFirst) {
  // The preference is read when the plug-in starts, so it has to be set before that. Turning it
  // off later has no effect, as the brackets around -5 show.
  host::SetPreferenceInt("ZVPrivate", "uiStringFilter", 1);
  ASSERT_EQ(StartLinkedPlugin(), std::nullopt);
  EXPECT_EQ(String(IDS_LANGUAGE), "[ENU]");
  host::SetPreferenceInt("ZVPrivate", "uiStringFilter", 0);
  miAddZString("$$$Added", HostText(ZSExtra_TextFromInt32(-5)).get());
  char buffer[8];
  EXPECT_STREQ(miGetZStringRaw("$$$Added", buffer, sizeof buffer), "[-5]");
}

TEST_F(StringTableTest, ATextThatBeginsLikeTheMarkIsCopiedAsBytes) {
  host::SetUIEncoding(kZSEncodingWinANSI);
  // Long enough that the host lends its bytes in a block of their own size.
  const std::string bytes = "\xFE\xFF" + std::string(31, 'a');
  const HostText text(ZSExtra_NewText());
  host::SetTextFromUtf8(text.get(), "þÿ" + bytes.substr(2));
  miAddZString("$$$Marked", text.get());
  // 64 bytes hold all 33 and the terminator; 8 bytes hold the first 7 and the terminator.
  for (const int16_t size : {int16_t{64}, int16_t{8}}) {
    std::vector<char> buffer(size, 'x');
    EXPECT_EQ(miGetZStringRaw("$$$Marked", buffer.data(), size), buffer.data());
    EXPECT_EQ(buffer.data(), bytes.substr(0, size - 1)) << size;
  }
}

TEST_F(StringTableTest, NestedContextsRestoreWhatTheyFound) {
  // Its own address serves as a recognizable value that is never dereferenced. It is static so
  // that lambdas without captures can use it.
  static GtkWidget* parent = reinterpret_cast<GtkWidget*>(&parent);
  host::Offer(UnixHostTable::kName, 1);
  host::Provide(UnixHost_GetParentWidget, [] { return parent; });
  host::Provide(UnixHost_SetParentWidget, [](GtkWidget* widget) { parent = widget; });
  sUnixHostSuite = host::FindTable(UnixHostTable::kName, 1);
  const auto current = [] { return host::FindText(host::PluginRef(), "$$$IDS_LANGUAGE"); };

  ChooseLanguage("DEU");
  {
    const StKELResourceContext2 own(nullptr, gHandle);
    EXPECT_EQ(parent, Unix_GetAppWidget());
    EXPECT_EQ(String(IDS_LANGUAGE), "DEU");
    // The context points the host at the plug-in's own English table, while mdGetString goes on
    // using the German module.
    EXPECT_EQ(current(), u"ENU");
  }
  EXPECT_EQ(current(), std::nullopt);
  EXPECT_EQ(static_cast<void*>(parent), &parent);

  // Without a language module the lookup falls back to the plug-in's own texts.
  mdSetLocaleDependentResourceHandle(nullptr);
  EXPECT_EQ(String(IDS_LANGUAGE), "ENU");
}

using LanguageTest = HostTest;

TEST_F(LanguageTest, TheInitStepLoadsTheChosenModule) {
  // One letter to a byte: 44 is D, 45 is E and 55 is U.
  host::SetPreferenceInt("ZVPrivate", "UnixLanguageStartup", 0x444555);
  ASSERT_EQ(StartLinkedPlugin(), std::nullopt);
  EXPECT_EQ(String(IDS_YXF_NAME), "Einstellungen für den Proxy");

  host::SetUIEncoding(kZSEncodingWinANSI);
  // The same lookup follows the new encoding at once, so the bytes are converted on each call. The
  // text object below does not depend on it.
  EXPECT_EQ(String(IDS_YXF_NAME), "Einstellungen f\xFCr den Proxy");
  const HostText text(ZSExtra_NewText());
  miGetZSText(IDS_YXF_NAME, text.get());
  EXPECT_EQ(text->units, u"Einstellungen für den Proxy");
}

TEST_F(LanguageTest, ThePreferenceComesBeforeTheEnvironment) {
  ASSERT_EQ(StartLinkedPlugin(), std::nullopt);
  // A name with a slash would reach the German module through this link.
  Dl_info german;
  // Asks the loader for the path of the German module by way of one of its symbols.
  dladdr(dlsym(dlopen("YXF.DEU", RTLD_NOW), "kStrings"), &german);
  std::filesystem::create_directory(folder / "YXF.x");
  std::filesystem::create_symlink(german.dli_fname, folder / "YXF.x/y");
  std::filesystem::current_path(folder);
  // Proves that the link itself can be loaded, so ENU for "x/y" comes from the check of the name
  // and not from a missing file.
  ASSERT_NE(dlopen("YXF.x/y", RTLD_NOW), nullptr);

  const struct {
    int32_t preference;
    const char* environment;
    const char* language;
  } kCases[] = {
      {0, "DEU", "DEU"},        {0, "ENU", "ENU"},        {0, "x/y", "ENU"},
      {0, "", "ENU"},           {0x454E55, "DEU", "ENU"},  // ENU
      {0x465241, "DEU", "ENU"},                            // FRA, which is not installed.
      {0x444556, "DEU", "ENU"},                            // No language.
  };
  // The environment counts only when the preference is 0. A preference that names no usable module
  // leads to ENU and not to the environment's DEU.
  for (const auto& [preference, environment, language] : kCases) {
    host::SetPreferenceInt("ZVPrivate", "UnixLanguageStartup", preference);
    ChooseLanguage(environment);
    // A load that failed must not leave its message for the next caller of dlerror.
    EXPECT_EQ(dlerror(), nullptr);
    EXPECT_NE(mdGetLocaleDependentResourceHandle(), nullptr);
    EXPECT_EQ(String(IDS_LANGUAGE), language) << preference << " " << environment;
  }
}

TEST_F(StringTableTest, ButtonStringsLoseTheirMnemonics) {
  ChooseLanguage("DEU");
  EXPECT_EQ(String(IDS_ABOUT_CREDITS, 40, mdGetButtonString), "Dank && Grüße &&!");
  // An unknown id gives an empty text here, where mdGetString returns null.
  EXPECT_EQ(String(StrIDS{26}, 40, mdGetButtonString), "");

  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  EXPECT_EQ(String(IDS_ABOUT_CREDITS, 40, mdGetButtonString), "Dank && Grüße &&!");
  // The result without its mnemonic would fit the 12 bytes up to the ü, so the cut is made while
  // the mark still counts, and the half letter is dropped.
  EXPECT_EQ(String(IDS_ABOUT_CREDITS, 13, mdGetButtonString), "Dank && Gr") << "cut inside the ü";
}

TEST_F(StringTableTest, NamedResourcesComeFromTheLanguageModule) {
  // Holds zero bytes, so the data is right only if its size is passed along.
  constexpr std::string_view kFlag = "black\0red\0gold"sv;
  uint32_t size = 0;
  EXPECT_EQ(mdGetDataFromName("flag.PNG", &size), nullptr);
  ChooseLanguage("DEU");
  for (const char* name : {"flag.PNG", "flags.bundle"}) {
    const HostString bytes(mdGetDataFromName(name, &size));
    EXPECT_EQ(std::string_view(bytes.get(), size), kFlag);
  }
  // The name has to match in full, with its extension and in the same case.
  for (const char* name : {"flag.gif", "flag.png", "png", ""}) {
    EXPECT_EQ(mdGetDataFromName(name, &size), nullptr) << name;
    EXPECT_EQ(mdGetIconDataFromName(name), nullptr) << name;
  }

  HostStream(mdGetIconDataFromName("flag.PNG")).reset();  // Closed before it was read.
  std::string read;
  FailEachAllocation([&] {
    // Opened outside the guarded body, so the function has to answer a failed allocation with
    // null; the loop then reads nothing.
    const HostStream stream(mdGetIconDataFromName("flag.PNG"));
    // Drops what a failed run had read, so the check sees the last run alone: 14 bytes in pieces
    // of 4, 4, 4 and 2.
    read.clear();
    IgnoringErrors([&] {
      char piece[4];
      while (const int32_t count = stream ? ZolvSupport_ReadStream(piece, 1, 4, stream.get()) : 0) {
        read.append(piece, count);
      }
    });
  });
  EXPECT_EQ(read, kFlag);
}

}  // namespace
