#include "common/miIni.h"

#include "host/Preferences.h"
#include "support/EStrs.h"
#include "support/Faults.h"
#include "support/Locales.h"
#include "support/PluginTest.h"

namespace {

class IniTest : public PluginTest {
 protected:
  ~IniTest() override { Ini_Delete(ini); }

  static std::string Stored(const char* key, const char* section = "Netrova") {
    return host::PreferenceString(section, key).value_or("(none)");
  }

  // The text that a buffer of exactly `size` bytes receives.
  static std::string ReadString(const char* key, int16_t size, const char* fallback = nullptr) {
    std::vector<char> buffer(size, '#');
    const int32_t length = Ini_ReadString("Netrova", key, fallback, buffer.data(), size);
    return {buffer.data(), static_cast<size_t>(length)};
  }

  Ini ini = Ini_New();
};

TEST_F(IniTest, ItemsSurviveARoundTrip) {
  EXPECT_TRUE(Ini_Printf(ini, "Pos", 2, "bdlxs", 1, -7, INT32_MAX, 0x18001, "two, words"));
  EXPECT_EQ(Stored("Pos2"), "Y -7 2147483647 1.500015259 two, words");

  ZSBool flag = false;
  int16_t small = 0;
  int32_t large = 0;
  ZSFixed fixed = 0;
  char text[16];
  EXPECT_TRUE(Ini_Scanf(ini, "Pos", 2, "bdlxsl", &flag, &small, &large, &fixed, text, 16, &large));
  EXPECT_EQ(std::tie(flag, small, large, fixed), std::tuple(1, -7, INT32_MAX, 0x18001));
  EXPECT_STREQ(text, "two, words");
}

TEST_F(IniTest, FixedPointValuesOfEitherSignSurviveARoundTrip) {
  for (const ZSFixed written : {-0x18001, -0x18000, -1, 1, 0x18001, -0x7FFF}) {
    Ini_Printf(ini, "k", kIniNoIndex, "x", written);
    ZSFixed read = 0;
    EXPECT_TRUE(Ini_Scanf(ini, "k", kIniNoIndex, "x", &read));
    EXPECT_EQ(read, written) << Stored("k");
  }
}

TEST_F(IniTest, ShortIntegersSaturate) {
  const std::pair<int32_t, int16_t> cases[] = {
      {40000, 32767},   {32768, 32767},   {65536, 32767},   {32767, 32767},
      {-32768, -32768}, {-32769, -32768}, {-65536, -32768}, {INT32_MIN, -32768}};
  for (const auto& [written, expected] : cases) {
    Ini_Printf(ini, "k", kIniNoIndex, "d", written);
    int16_t read = 0;
    EXPECT_TRUE(Ini_Scanf(ini, "k", kIniNoIndex, "d", &read));
    EXPECT_EQ(read, expected) << Stored("k");
  }
}

TEST_F(IniTest, FloatsAndUnknownLettersWriteOnlyTheirSeparator) {
  Ini_Printf(ini, "k", kIniNoIndex, "bf?d", 0x10000, 5);
  EXPECT_EQ(Stored("k"), "N   5");
}

TEST_F(IniTest, ReadsAsManyItemsAsThereAre) {
  host::SetPreferenceString("Netrova", "k", "yes,2.5 , 1e9");
  ZSBool flag = true;
  float real = 0;
  ZSFixed fixed = 0;
  int32_t absent = 9;
  EXPECT_TRUE(Ini_Scanf(ini, "k", kIniNoIndex, "b?fxl", &flag, &real, &fixed, &absent));
  EXPECT_EQ(std::tie(flag, real, fixed, absent), std::tuple(0, 2.5F, INT32_MAX, 9));
}

TEST_F(IniTest, TheDecimalPointDoesNotFollowTheLocale) {
  ASSERT_TRUE(UseGermanLocale(folder));
  host::SetPreferenceString("Netrova", "k", "1.5 2,5");
  ZSFixed fixed = 0;
  float real = 0;
  EXPECT_TRUE(Ini_Scanf(ini, "k", kIniNoIndex, "xf", &fixed, &real));
  EXPECT_EQ(std::tie(fixed, real), std::tuple(0x18000, 2.0F));
}

TEST_F(IniTest, MissingAndEmptyValuesGiveTheFallback) {
  Ini_SaveString("Netrova", "empty", nullptr);
  EXPECT_EQ(Stored("empty"), "");
  for (const char* key : {"missing", "empty"}) {
    EXPECT_FALSE(Ini_Scanf(ini, key, kIniNoIndex, ""));
    EXPECT_EQ(Ini_ReadInt("Netrova", key, 5), 5);
    EXPECT_EQ(ReadString(key, 4, "fallback"), "fal");
    EXPECT_EQ(ReadString(key, 4), "");
  }
  EXPECT_EQ(Ini_ReadString("Netrova", "missing", "x", nullptr, 4), 0);
  EXPECT_TRUE(Ini_SaveInt("Other", "k", -12));
  EXPECT_EQ(Ini_ReadInt("Other", "k", 5), -12);
}

TEST_F(IniTest, AWriteThatTheHostRefusesAnswersFailure) {
  EXPECT_FALSE(Ini_SaveInt("Netrova", "a=b", 1));
  EXPECT_FALSE(Ini_SaveString("a]b", "k", "v"));
  Ini_SetSection(ini, "[x");
  EXPECT_FALSE(Ini_Printf(ini, "line\nend", kIniNoIndex, "d", 1));
  EXPECT_TRUE(Ini_SaveInt("Netrova", "k", 1));
  EXPECT_EQ(Stored("k"), "1");
}

TEST_F(IniTest, AValueThatCannotBeCopiedIsNotTakenForAMissingOne) {
  Ini_SaveInt("Netrova", "k", 1);
  host::FailAllocation(1);
  EXPECT_EQ(Guarded([] { Ini_ReadInt("Netrova", "k", 5); }), kErrNoMemory);
}

TEST_F(IniTest, KeysAndValuesAreCut) {
  Ini_Printf(ini, std::string(30, 'k').c_str(), 12, "sd", std::string(300, 'v').c_str(), 1);
  EXPECT_EQ(Stored((std::string(30, 'k') + "1").c_str()), std::string(255, 'v'));
  host::SetPreferenceString("Netrova", "k", std::string(300, 'v').c_str());
  EXPECT_EQ(ReadString("k", 400), std::string(255, 'v'));
}

TEST_F(IniTest, AMarkedStringIsKeptInHexadecimal) {
  Ini_Printf(ini, "k", kIniNoIndex, "dsd", 1, Terminated(L"Aé").c_str(), 2);
  EXPECT_EQ(Stored("k"),
            "\xFE\xFF"
            "004100e9");
  EXPECT_EQ(ReadString("k", 8), Marked(L"Aé"));
  EXPECT_EQ(ReadString("k", 7), Marked(L"A"));
  EXPECT_EQ(ReadString("k", 3), "");
  host::SetPreferenceString("Netrova", "k",
                            "\xFE\xFF"
                            "004100e");
  EXPECT_EQ(ReadString("k", 20), Marked(L"A"));
}

TEST_F(IniTest, AMarkedStringOfAnyLengthStaysWithinTheValue) {
  for (const auto& [given, kept] : {std::pair(0, 0), {1, 1}, {63, 63}, {64, 62}, {1000, 62}}) {
    Ini_SaveString("Netrova", "k", Terminated(std::wstring(given, L'日')).c_str());
    EXPECT_EQ(Stored("k").size(), 2U + 4 * kept);
    EXPECT_EQ(ReadString("k", 200), Marked(std::wstring(kept, L'日')));
  }
}

TEST_F(IniTest, AHandleKeepsItsSectionUntilAnotherIsCopied) {
  FailEachAllocation([&] {
    IgnoringErrors([] { Ini_Delete(Ini_New()); });
    const ZSErrorCode error = Guarded([&] { Ini_SetSection(ini, "Other"); });
    EXPECT_STREQ(ini->section, error == kErrNone ? "Other" : "Netrova");
  });
  Ini_Printf(ini, "k", kIniNoIndex, "d", 1);
  EXPECT_EQ(Stored("k", "Other"), "1");
  Ini_Delete(nullptr);
}

TEST_F(IniTest, URLListsSkipNullEntries) {
  const char* const urls[] = {"http://a/", nullptr, "http://c/long", "http://d/"};
  Ini_SaveURL("u", urls, 4);
  EXPECT_EQ(Stored("u2", "URL"), "http://c/long");

  char read[3][10] = {"", "kept", ""};
  char* const buffers[] = {read[0], read[1], read[2], nullptr};
  Ini_RestoreURL("u", buffers, 4, sizeof read[0]);
  EXPECT_STREQ(read[0], "http://a/");
  EXPECT_STREQ(read[1], "kept");
  EXPECT_STREQ(read[2], "http://c/");
}

}  // namespace
