/*
 * Checks how a VELKURL stores, converts, parses, rebuilds, resolves and compares its text, and
 * what is left of it when parsing or allocation fails. Url and Text move between literals and
 * URLs, and Text tests the length on the way. Tests in the fixture use one immortal allocator,
 * installed as the default for URLs and strings, and end by counting its live blocks. The test
 * without the fixture needs a process in which no default allocator is set yet. Several tests go
 * from URL to string or parts and back and expect the same text.
 */
#include <gmock/gmock.h>

#include <functional>

#include "foundation/velkurl.h"
#include "support/Bytes.h"
#include "support/PluginTest.h"
#include "support/TestAllocator.h"

namespace {

using SchemeID = VELKURLParts::SchemeID;

VELKURL Url(const std::string& text) { return VELKURL(Bytes(text.c_str())); }

// A piece with null text and length 0 is an empty range and gives an empty string, which the test
// of file names relies on.
std::string Text(VELKURLParts::Piece piece) { return {piece.text, piece.text + piece.length}; }
// The piece only borrows the characters, so they must outlive it. The length leaves out the
// terminating zero.
VELKURLParts::Piece Piece(const char* text) { return {StrLen(text, '\0'), Bytes(text)}; }

// The length of a URL counts its terminating zero, so "h/a" has length 4. A default-constructed
// URL reports 0 and would fail here, so tests of that state read GetLength directly.
std::string Text(const VELKURL& url) {
  const std::string text = reinterpret_cast<const char*>(url.GetConstCString());
  EXPECT_EQ(url.GetLength(), text.size() + 1) << text;
  return text;
}

class VELKURLTest : public PluginTest {
 protected:
  VELKURLTest() {
    VELKURL::VELKURLSetDefaultAllocator(&allocator);
    VELKStringSetDefaultAllocator(&allocator);
  }
  // Runs after the locals of the test body are gone, so a block that is still live was not given
  // back by a URL, string or parts object.
  ~VELKURLTest() override { EXPECT_EQ(allocator.LiveBlocks(), 0U); }

  // Nothing undoes the two setters above, so the allocator has to outlive the fixture and is held
  // by reference.
  TestAllocator& allocator = TestAllocator::Immortal();
};

TEST(VELKURLWithoutAllocatorTest, CanOnlyBeEmpty) {
  VELKURL empty;
  empty.RemoveFragmentIfAny();
  EXPECT_EQ(empty.GetLength(), 0U);
  EXPECT_EQ(*empty.GetCString(), '\0');
  EXPECT_FALSE(empty.IsAbsolute());
  EXPECT_TRUE(empty.Compare(VELKURL()));
  EXPECT_EQ(empty.CreateVELKString().size(), 0U);
  EXPECT_THROW(Url("http://h/"), VELKMemoryException);
}

TEST_F(VELKURLTest, CopiesShareTheirTextAndAssignmentReusesTheBlock) {
  // The fragment starts at the first '#', not the last. The copy shares the block, so the cut must
  // give one of the two a text of its own.
  VELKURL url = Url("http://h/a#b#c");
  const VELKURL copy = url;
  EXPECT_EQ(url.GetConstCString(), copy.GetConstCString());
  url.RemoveFragmentIfAny();
  EXPECT_EQ(Text(url), "http://h/a");
  EXPECT_EQ(Text(copy), "http://h/a#b#c");

  const unsigned char* const block = url.GetConstCString();
  EXPECT_EQ(Text(url = block + 7), "h/a");
  EXPECT_EQ(Text(url = Bytes("longer/again")), "longer/again");
  EXPECT_EQ(url.GetConstCString(), block);
}

TEST_F(VELKURLTest, KeepsItsOwnAnswererAliveAndItsTextInOnePiece) {
  // Declared before the URL so that it is destroyed after the URL has returned its blocks.
  TestAllocator own;
  const std::string text = "http://h/" + std::string(100000, 'x');
  VELKURL url(Bytes("a"), VELKURLQuestionAnswerer::Create(&own, nullptr));
  EXPECT_EQ(Text(url = VELKString(text.c_str())), text);
  url.MakeCanonical(0);
  EXPECT_EQ(own.LiveBlocks(), 2U);
  EXPECT_EQ(allocator.LiveBlocks(), 0U);
  EXPECT_EQ(Text(VELKURL(VELKString("b"), VELKURLQuestionAnswerer::Create(&own, nullptr))), "b");
}

TEST_F(VELKURLTest, StoresAStringAsLatin1OrEscaped) {
  // One character above 0xFF turns the whole text into escaped UTF-8. Without one, é is stored as
  // the byte E9 and a space stays a space; next to € they become %C3%A9 and %20. Escapes and
  // delimiters that are already there stay as they are.
  const unsigned short euro[] = {0x20AC, 0};
  EXPECT_EQ(Text(VELKURL(VELKString(L"a caf\u00E9"))), "a caf\xE9");
  EXPECT_EQ(Text(VELKURL(VELKString(L"/\u00E9 \u20AC"))), "/%C3%A9%20%E2%82%AC");
  EXPECT_EQ(Text(VELKURL(VELKString(euro))), "%E2%82%AC");
  EXPECT_EQ(Text(VELKURL(VELKString(L"http://h/a%20b/\u20AC<>?q=%26&r=/#top"))),
            "http://h/a%20b/%E2%82%AC%3C%3E?q=%26&r=/#top");
  EXPECT_EQ((Url("old") = VELKString()).GetLength(), 0U);
}

TEST_F(VELKURLTest, DecodesEscapesOnlyWhenTheySpellUTF8) {
  // Decoding needs an escaped non-ASCII character, so "a%20b" stays, while %20 after %C3%A9
  // becomes a space. One broken escape, or bytes that are overlong, cut short or a surrogate,
  // leave the whole text undecoded. Escaped delimiters and %25 keep their spelling: decoding %25
  // in "%252F" would leave "%2F", a different escape.
  const std::pair<const char*, std::wstring> cases[] = {
      {"", L""},
      {"a%20b", L"a%20b"},
      {"%C3%A9%20", L"\u00E9 "},
      {"%zz", L"%zz"},
      {"%C3%A9%2", L"%C3%A9%2"},
      {"%C3%A9%C3", L"%C3%A9%C3"},
      {"%E9x", L"%E9x"},
      {"\xC3\xA9", L"\u00C3\u00A9"},
      {"a%C0%AFb", L"a%C0%AFb"},
      {"%C3%A9%ED%A0%80", L"%C3%A9%ED%A0%80"},
      {"a%3Fb%C3%A9", L"a%3Fb\u00E9"},
      {"?q=%26%C3%A9&r=1", L"?q=%26\u00E9&r=1"},
      {"%2f%23%3D%25%C3%A9%3c", L"%2f%23%3D%25\u00E9<"},
      {"%252F%C3%A9", L"%252F\u00E9"},
      {"%2%2F%C3%A9", L"%2%2F%C3%A9"}};
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(Url(text).CreateVELKString().GetSTLWString(), shown) << text;
  }
  // The € makes the way back take the escaping branch, which must restore the space as %20 and
  // leave the kept escapes alone.
  for (const char* text : {"http://h/%E2%82%AC%2F%3F%23%26%3D%25%20?q=a%26b#top",
                           "http://h/%E2%82%AC%25E2%2582%25AC"}) {
    EXPECT_EQ(Text(VELKURL(Url(text).CreateVELKString())), text);
  }

  VELKString string("at ");
  VELKURL::AppendURLSectionToVELKString(Bytes("host/path"), 4, string);
  EXPECT_EQ(string.GetSTLString(), "at host");
}

// Decoded, an escaped delimiter of RFC 3986 section 2.2 would end a login or a host where the URL
// does not.
TEST_F(VELKURLTest, ItsStringNamesTheSameLoginAndServer) {
  const struct {
    const char* url;
    std::wstring shown;
    const char *user, *password, *host;
  } cases[] = {
      {"http://john%40example.com:pw@server/%E2%82%AC.pdf",
       L"http://john%40example.com:pw@server/\u20AC.pdf", "john%40example.com", "pw", "server"},
      {"http://a%3Ab@server/%E2%82%AC", L"http://a%3Ab@server/\u20AC", "a%3Ab", "", "server"},
      {"http://u%2Fv:p%23q@s%3A1/%E2%82%AC", L"http://u%2Fv:p%23q@s%3A1/\u20AC", "u%2Fv", "p%23q",
       "s%3A1"},
      {"http://h/%E2%82%AC%3A%2F%3F%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D%25",
       L"http://h/\u20AC%3A%2F%3F%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D%25", "", "", "h"}};
  for (const auto& c : cases) {
    const VELKURL url = Url(c.url);
    const VELKString shown = url.CreateVELKString();
    EXPECT_EQ(shown.GetSTLWString(), c.shown) << c.url;

    // Parsing the string again shows where its parts end. Were %3A decoded in "s%3A1", the host
    // would shrink to "s" and 1 would become the port.
    const VELKURL back(shown);
    VELKURLParts parts;
    back.ParseIntoComponents(&parts);
    EXPECT_EQ(Text(parts.user), c.user) << c.url;
    EXPECT_EQ(Text(parts.password), c.password) << c.url;
    EXPECT_EQ(Text(parts.host), c.host) << c.url;
    EXPECT_TRUE(back.Compare(url)) << c.url;
    EXPECT_EQ(Text(back), c.url);
  }
}

TEST_F(VELKURLTest, ItsPartsOutliveItAndRebuildIt) {
  VELKURLParts parts;
  // The URL is a temporary that dies with this statement, so the pieces can stay readable only if
  // `parts` itself keeps the text alive.
  Url("HTTPS://me:secret@h:81/dir/f?q#top").ParseIntoComponents(&parts);
  const auto expectPieces = [&] {
    EXPECT_THAT(
        (std::vector{Text(parts.scheme), Text(parts.user), Text(parts.password), Text(parts.host),
                     Text(parts.path), Text(parts.query), Text(parts.fragment)}),
        testing::ElementsAre("HTTPS", "me", "secret", "h", "/dir/f", "?q", "#top"));
  };
  expectPieces();
  EXPECT_EQ(parts.schemeID, SchemeID::HTTPS);
  EXPECT_EQ(parts.port, 81U);
  // The target is a member of its own source. The pieces must survive its being rebuilt, cut and
  // replaced, as the repeated checks show.
  parts.url.CreateFromComponents(parts);
  EXPECT_EQ(Text(parts.url), "HTTPS://me:secret@h:81/dir/f?q#top");
  expectPieces();
  parts.url.RemoveFragmentIfAny();
  parts.url = Url("other");
  expectPieces();
  const VELKURLParts copy = parts;
  parts = {};
  EXPECT_EQ(Text(copy.host), "h");
}

TEST_F(VELKURLTest, WritesOnlyThePartsThatMatter) {
  // A port is left out when it is 0 or the scheme's default, so 80 vanishes for http but not for
  // https. A password without a user is dropped, and a host with no path gets a "/".
  const struct {
    const char *scheme, *user, *password, *host;
    uint32_t port;
    SchemeID id;
    const char* text;
  } cases[] = {{"http", "", "", "h", 80, SchemeID::HTTP, "http://h/"},
               {"https", "u", "", "h", 80, SchemeID::HTTPS, "https://u@h:80/"},
               {"Ftp", "", "p", "h", 21, SchemeID::FTP, "Ftp://h/"},
               {"file", "", "", "", 0, SchemeID::File, "file:///"},
               {"htt", "", "", "h", UINT32_MAX, SchemeID::Other, "htt://h:4294967295/"},
               {"mailto", "", "", "", 0, SchemeID::Other, "mailto:"},
               {"", "", "", "h", 0, SchemeID::None, "//h/"},
               {"", "", "p", "", 0, SchemeID::None, ""}};
  for (const auto& each : cases) {
    VELKURLParts parts;
    parts.scheme = Piece(each.scheme), parts.host = Piece(each.host), parts.port = each.port;
    parts.user = Piece(each.user), parts.password = Piece(each.password);
    // Derives the ID from the scheme text, so it has to follow the assignment of `scheme` and
    // precede the building of the URL. "Ftp" matches despite its case; the mere prefix "htt" does
    // not.
    parts.SetSchemeID();
    EXPECT_EQ(parts.schemeID, each.id) << each.text;
    EXPECT_EQ(Text(VELKURL(parts)), each.text);
  }
}

TEST_F(VELKURLTest, RebuildsEachURLFromItsParts) {
  for (const char* text :
       {"mailto:a@b", "urn:isbn:1", "about:blank", "news:comp.lang?x#y", "//h/p", "//u@h/", "?q",
        "#f", "?q#f", "p?q", "file:///d/f", "http://h/p?q#f", "ftp://u:p@h:22/"}) {
    VELKURLParts parts;
    Url(text).ParseIntoComponents(&parts);
    EXPECT_EQ(Text(VELKURL(parts)), text) << text;
  }
}

TEST_F(VELKURLTest, FindsTheFileName) {
  const std::pair<const char*, std::string> cases[] = {{"http://h/dir/file.txt?a/b", "file.txt"},
                                                       {"name", "name"},
                                                       {"http://h/dir/", ""},
                                                       {"http://h", ""}};
  for (const auto& [text, name] : cases) {
    const VELKURL url = Url(text);
    // The length starts at 99 so that the call must set it even when there is no name; otherwise
    // Text would read 99 characters from null.
    VELKURLParts::Piece found{99};
    found.text = url.ParseFileName(&found.length);
    EXPECT_EQ(Text(found), name);
    EXPECT_EQ(found.text == nullptr, name.empty());
  }
}

TEST_F(VELKURLTest, CanonicalisesAndResolvesOnBothSidesOfTheLocalBuffer) {
  for (const size_t length : {20, 299, 300, 5000}) {
    const std::string name(length - std::strlen("http://h/"), 'x');
    VELKURL url = Url("HTTP://H:80/a/../" + name);
    url.MakeCanonical(0);
    EXPECT_EQ(Text(url), "http://h/" + name);
    url = Url("../" + name);
    url.MakeAbsolute(Url("http://h/dir/file"));
    EXPECT_EQ(Text(url), "http://h/" + name);
  }
}

TEST_F(VELKURLTest, FailuresHaveTheirExceptions) {
  VELKURL relative = Url("a/b");
  EXPECT_TRUE(relative.IsValid());
  EXPECT_THROW(relative.MakeCanonical(0), VELKRuntimeException);

  // The port exceeds 32 bits. Construction accepts the text, and the failure shows only in the
  // calls that parse it.
  const VELKURL malformed = Url("http://h:99999999999/");
  EXPECT_FALSE(malformed.IsValid());
  EXPECT_THROW(malformed.IsAbsolute(), VELKInvalidURLException);
  EXPECT_THROW(relative.MakeAbsolute(malformed), VELKInvalidURLException);
  EXPECT_THROW(Url("http://h/").Compare(malformed), VELKInvalidURLException);
  EXPECT_EQ(Text(relative), "a/b");

  EXPECT_THROW(relative.ThrowExceptionFromNRCUErrorCode(-7), VELKMemoryException);
  EXPECT_THROW(relative.ThrowExceptionFromNRCUErrorCode(-3), VELKRuntimeException);
}

TEST_F(VELKURLTest, KeepsItsTextWhenMemoryRunsOut) {
  const std::string longText = "http://h/" + std::string(400, 'x') + "/";
  const VELKString string(L"http://h/\u20AC");
  VELKURLParts parts;
  Url(longText).ParseIntoComponents(&parts);
  const std::function<void(VELKURL&)> edits[] = {
      [&](VELKURL& url) { url = Bytes(longText.c_str()); }, [&](VELKURL& url) { url = string; },
      [&](VELKURL& url) { url.CreateFromComponents(parts); },
      [&](VELKURL& url) { url.MakeAbsolute(parts.url); }};
  for (const auto& edit : edits) {
    // Made once outside the callback, so its own allocation cannot be the one that fails and "old"
    // must survive one failed run after another.
    VELKURL url = Url("old");
    const int failures = allocator.FailEachAllocation([&] {
      try {
        edit(url);
        EXPECT_THAT(Text(url), testing::StartsWith("http://h/"));
      } catch (const VELKMemoryException&) {
        EXPECT_EQ(Text(url), "old");
      }
    });
    // Guards against an edit that never allocates and would pass without testing anything.
    EXPECT_GT(failures, 0);
  }
}

TEST_F(VELKURLTest, EachCompareFlagNamesItsOwnPart) {
  const VELKURL url = Url("http://u:p@h:1/d/f?q");
  const auto isEqual = [&](const char* other, uint32_t flags) {
    return url.CompareAdvanced(Url(other), flags) == VELKURLRelation::Equal;
  };
  // Clearing a bit takes one part out of the comparison: without 0x10, ports 1 and 2 no longer
  // matter.
  const std::pair<const char*, uint32_t> different[] = {
      {"ftp://u:p@h:1/d/f?q", 0x1},  {"http://x:p@h:1/d/f?q", 0x2},  {"http://u:x@h:1/d/f?q", 0x4},
      {"http://u:p@x:1/d/f?q", 0x8}, {"http://u:p@h:2/d/f?q", 0x10}, {"http://u:p@h:1/d/x?q", 0x20},
      {"http://u:p@h:1/d/f?x", 0x40}};
  for (const auto& [other, flag] : different) {
    EXPECT_FALSE(url.Compare(Bytes(other))) << other;
    EXPECT_TRUE(isEqual(other, kVELKURLCompareAll & ~flag)) << other;
  }
  const std::pair<const char*, uint32_t> differentInCase[] = {{"http://U:p@h:1/d/f?q", 0x100},
                                                              {"http://u:P@h:1/d/f?q", 0x200},
                                                              {"http://u:p@h:1/D/f?q", 0x400},
                                                              {"http://u:p@h:1/d/f?Q", 0x800}};
  // These bits work the other way round: setting one ignores case in its part. For 0x100 the first
  // check sets 0xE00, the other three, and the user names "u" and "U" still differ.
  for (const auto& [other, flag] : differentInCase) {
    EXPECT_FALSE(isEqual(other, kVELKURLCompareAll | (0xF00 & ~flag))) << other;
    EXPECT_TRUE(isEqual(other, kVELKURLCompareAll | flag)) << other;
  }
}

TEST_F(VELKURLTest, TellsTheRelationOnlyWhenAsked) {
  using enum VELKURLRelation;
  const VELKURL url = Url("http://h/d/f");
  const std::pair<const char*, VELKURLRelation> cases[] = {{"http://H/d/f#x", Equal},
                                                           {"http://h/d/g", SameDirectory},
                                                           {"http://h/d/e/g", OtherIsBelow},
                                                           {"http://h/g", ThisIsBelow},
                                                           {"http://h/e/f", Different}};
  for (const auto& [other, relation] : cases) {
    EXPECT_EQ(url.CompareAdvanced(Bytes(other), 0x207F), relation) << other;
    // 0x2000 asks for the relation. Without it, whatever is not equal is merely Different, even a
    // file in the same directory.
    EXPECT_EQ(url.CompareAdvanced(Bytes(other), 0x7F), relation == Equal ? Equal : Different);
  }
}

TEST_F(VELKURLTest, TheReservedOperationsLeaveItAlone) {
  // Holds a raw space and an escaped one, so either encoding or decoding would change it.
  VELKURL url = Url("a b%20");
  url.Encode(~0U, ~0U);
  EXPECT_EQ(url.Decode(~0U) | url.AnalyzeEncodingState() | url.Hash(true, nullptr, nullptr), 0U);
  EXPECT_FALSE(url.HasUnsafeChars(true));
  EXPECT_EQ(Text(url), "a b%20");
}

}  // namespace
