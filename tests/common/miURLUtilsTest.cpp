/*
 * Checks how URLs are cracked into parts, put into canonical form, combined with a base and
 * compared. The helpers turn each result or error into one string, so most tests are tables of
 * input and expected text. Cracked flattens the parts, and Built calls a function twice, first to
 * learn the size and then to fill a buffer of exactly that size. Several tests feed a result back
 * in, since a rebuilt URL must keep its meaning when it is read again.
 */
#include "common/miURLUtils.h"

#include <vector>

#include "support/Faults.h"
#include "support/Locales.h"
#include "support/PluginTest.h"

namespace {

using miURLUtilsTest = PluginTest;
using TextPair = std::pair<const char*, const char*>;

std::string Failed(YXFError error) { return "error " + std::to_string(error); }

// "id port scheme,user,password,host,path,query,fragment"
std::string Cracked(const char* url) {
  miUrlParts parts;
  if (const YXFError error = miCrackUrl(url, &parts)) return Failed(error);
  std::string text = std::to_string(parts.schemeId) + " " + std::to_string(parts.port) + " ";
  for (const UrlPart& part :
       {kUrlScheme, kUrlUser, kUrlPassword, kUrlHost, kUrlPath, kUrlQuery, kUrlFragment}) {
    // An absent part has a null pointer and a part with text does not, so callers can tell them
    // apart by either pointer or length.
    EXPECT_EQ(part.Of(parts).empty(), part.Of(parts).data() == nullptr) << url;
    text.append(part.Of(parts)).push_back(',');
  }
  text.pop_back();
  return text;
}

// Asks for the size first, and then gives exactly that much room.
template <typename Build>
std::string Built(const Build& build) {
  // With a size of 0 the call must fail without touching the buffer; this character would show a
  // write.
  char untouched = '*';
  int32_t size = 0;
  YXFError error = kYXFSuccess;
  EXPECT_FALSE(build(&untouched, &size, &error));
  EXPECT_EQ(untouched, '*');
  if (error != kYXFBufferTooSmall) return Failed(error);

  std::vector<char> out(static_cast<size_t>(size));
  if (!build(out.data(), &size, &error)) return Failed(error);
  EXPECT_EQ(size + 1, std::ssize(out));
  return out.data();
}

std::string Canonical(const char* url) {
  return Built([&](auto... result) { return miCanonicalizeUrl(url, result...); });
}

std::string Combined(const char* base, const char* relative) {
  return Built([&](auto... result) { return miCombineUrl(base, relative, result...); });
}

miUrlScheme SchemeIdOf(const std::string& url) {
  miUrlParts parts;
  EXPECT_EQ(miCrackUrl(url.c_str(), &parts), kYXFSuccess) << url;
  return parts.schemeId;
}

std::string CanonicalPath(std::string path, bool lowerEscapes = false) {
  // The path is rewritten in place in this function's own copy. The string object keeps its old
  // length, so c_str is used to stop at the new NUL.
  CanonicalizePath(path.data(), lowerEscapes);
  return path.c_str();
}

std::string Repeated(std::string_view text, int times) {
  std::string result;
  while (times-- > 0) result += text;
  return result;
}

TEST(miURLUtils, CracksAUrlIntoItsParts) {
  const TextPair cases[] = {
      {"HTTP://User:Pw@Host.EXAMPLE:81/a/b?q=1#f", "1 81 HTTP,User,Pw,Host.EXAMPLE,/a/b,?q=1,#f"},
      {"https://h", "2 443 https,,,h,,,"},
      {"ftp://u@h:/x@y", "3 21 ftp,u,,h,/x@y,,"},
      {"http://:p:q@h:x/", "1 0 http,,p:q,h,/,,"},
      {"http://h:-1/#a?b#c", "1 0 http,,,h,/,,#a?b#c"},
      {"http://h:65535x", "1 65535 http,,,h,,,"},
      {"http:/x", "5 0 ,,,,/x,,"},
      {":x", "5 0 ,,,,x,,"},
      {"a/b:c", "5 0 ,,,,a/b:c,,"},
      {"//h/x", "5 0 ,,,h,/x,,"},
      {"mailto:a@b?s", "0 0 mailto,,,,a@b,?s,"},
      {"httpx:///p", "0 0 httpx,,,,/p,,"},
      {"file:///D:/x?q#f", "4 0 file,,,,/D:/x,?q,#f"},
      {"file://LocalHost/x", "4 0 file,,,,/x,,"},
      {"file://D|/x", "4 0 file,,,,/D|/x,,"},
      {"file://server/share", "4 0 file,,,,//server/share,,"},
      {"file://///server/share", "4 0 file,,,,//server/share,,"},
      {"file:x", "4 0 file,,,,x,,"}};
  for (const auto& [url, parts] : cases) EXPECT_EQ(Cracked(url), parts) << url;

  miUrlParts parts;
  const char* empty = "";
  EXPECT_EQ(miCrackUrl(empty, &parts), kYXFSuccess);
  // For an empty URL the path points at the input with length 0 instead of being null.
  EXPECT_TRUE(parts.schemeId == kSchemeNone && parts.path == empty && parts.pathLength == 0);
}

TEST(miURLUtils, TheAuthorityEndsAtTheFirstSlashQueryOrFragment) {
  // The "@" comes after the "?" and so belongs to the query. The host is what stands before it,
  // not the name after the "@".
  EXPECT_EQ(Cracked("http://evil.example?@good.example/"),
            "1 80 http,,,evil.example,,?@good.example/,");
  EXPECT_EQ(Cracked("http://evil.example#@good.example/"),
            "1 80 http,,,evil.example,,,#@good.example/");
  EXPECT_EQ(Cracked("file://localhost?/x"), "4 0 file,,,,localhost,?/x,");
}

TEST(miURLUtils, RefusesMalformedUrls) {
  // A host or, for file URLs, a path is required, and ports end at 65535. The largest port here is
  // 2^32 + 80, which would pass as 80 if it wrapped in 32 bits.
  for (const char* url : {"http://", "http:///x", "http://u@/", "http://:80/", "http://?q", "//",
                          "file:", "file://", "file:#f", "http://h:65536/", "http://h:2147483647/",
                          "http://h:2147483648/", "http://h:4294967376/"}) {
    EXPECT_EQ(Cracked(url), Failed(kYXFMalformedUrl)) << url;
  }
}

TEST(miURLUtils, CanonicalizesPaths) {
  // A ".." that would climb above the start is dropped, with or without a leading slash. An empty
  // segment counts as one, so "/a//../b" loses only that and gives "/a/b".
  const TextPair cases[] = {{"./a/./b/.", "a/b/"}, {"/a/b/../c", "/a/c"},
                            {"/a/..", "/"},        {"a/../b", "b"},
                            {"/../a", "/a"},       {"/../../a", "/a"},
                            {"../../../a", "a"},   {"/a//../b", "/a/b"},
                            {"/..x/y", "/..x/y"},  {"/a/..x", "/a/..x"},
                            {"/a/././../b", "/b"}, {"a/../.", ""},
                            {"/..", ""},           {".", "."},
                            {"%2F%3A", "%2F%3A"}};
  for (const auto& [path, canonical] : cases) EXPECT_EQ(CanonicalPath(path), canonical) << path;
  // Only a percent sign with two hex digits is an escape. "%3AB" becomes "%3aB" because the B lies
  // outside it, and "%GA" and the cut-off "%A" stay as they are.
  EXPECT_EQ(CanonicalPath("%2F%%3AB%GA%A", true), "%2f%%3aB%GA%A");
}

TEST_F(miURLUtilsTest, CanonicalizesUrls) {
  // Only the scheme and host are lowered. A default port is dropped, so ":80" goes for http, but
  // an unreadable one is written as ":0". A scheme without a known default keeps any port but 0.
  // Dot segments are resolved in the path, never in the query, and backslashes become slashes for
  // file URLs alone.
  const TextPair cases[] = {
      {"HTTP://User:Pw@Host.EXAMPLE:81/a/../B?q/../#f", "http://User:Pw@host.example:81/B?q/../#f"},
      {"http://h:80", "http://h/"},
      {"http://:p@h:x", "http://:p@h:0/"},
      {"http://@h", "http://h/"},
      {"http://@a@b", "http://@a@b/"},
      {"http://H?Q=A", "http://h/?Q=A"},
      {"http://h#f", "http://h/#f"},
      {"gopher://h:70/x", "gopher://h:70/x"},
      {"gopher://h:0/x", "gopher://h/x"},
      {"//h:81", "//h:81/"},
      {"MAILTO:A@B", "mailto:A@B"},
      {"file:x", "file://x"},
      {"file://localhost/a/./b", "file:///a/b"},
      {R"(FILE://C:\a\b)", "file://C|/a/b"},
      {R"(http://h/a\b)", R"(http://h/a\b)"},
      {"http://", "error -5"},
      // Without an authority, a path that began with "//" would make one of its first segment.
      {"/.//evil/x", "/.//evil/x"},
      {"/a/..//evil/x", "/.//evil/x"},
      {"foo:/.//x", "foo:/.//x"},
      {"foo:////x", "foo:/.//x"},
      {"http://h/.//x", "http://h//x"}};
  for (const auto& [url, canonical] : cases) EXPECT_EQ(Canonical(url), canonical) << url;

  char out[1];
  // An empty result needs room only for its NUL, so one byte is enough and the size comes back as
  // 0.
  int32_t size = sizeof out;
  YXFError error = kYXFSuccess;
  EXPECT_TRUE(miCanonicalizeUrl("", out, &size, &error));
  EXPECT_EQ(std::pair(size, error), std::pair(0, -2));
}

TEST_F(miURLUtilsTest, ResolvesReferences) {
  const char* base = "http://u:p@h:81/a/b/c.html?x#y";
  // A reference replaces the base from its first own part onwards: "?y" keeps the path, "#z" keeps
  // the query too, and an empty one keeps everything. A new host does not inherit user, password
  // or port, so "//other" loses the 81. Only relative paths have their dots resolved here;
  // "/f/../g" is taken as it stands.
  const TextPair cases[] = {{"d.html", "http://u:p@h:81/a/b/d.html"},
                            {"../e?q#z", "http://u:p@h:81/a/e?q#z"},
                            {"http:e", "http://u:p@h:81/a/b/e"},
                            {"/f/../g", "http://u:p@h:81/f/../g"},
                            {"?y", "http://u:p@h:81/a/b/c.html?y"},
                            {"#z", "http://u:p@h:81/a/b/c.html?x#z"},
                            {"//other", "http://other/"},
                            {"//other:82/p", "http://other:82/p"},
                            {"HTTPS://other/p", "https://other/p"},
                            {"", base},
                            {"//", "error -5"},
                            {"\xFE\xFF", "error -1"}};
  for (const auto& [relative, url] : cases) EXPECT_EQ(Combined(base, relative), url) << relative;

  // Without a base there is nothing to resolve against, so even the dots stay. "https:g" comes
  // back as "g" because cracking drops that scheme when no authority follows.
  EXPECT_EQ(Combined("", "a/../b"), "a/../b");
  EXPECT_EQ(Combined("", "https:g"), "g");
  EXPECT_EQ(Combined("http://h", "x"), "http://h/x");
  EXPECT_EQ(Combined("gopher://h:70/a/b", "c"), "gopher://h:70/a/c");
  EXPECT_EQ(Combined(R"(file://C:\a\b)", "c"), "file:///C|/a/c");
}

// Read leniently, "http:g" is relative only to a base of its own scheme.
TEST_F(miURLUtilsTest, AReferenceKeepsTheSchemeThatItNames) {
  // Schemes match without regard to case, also unknown ones: "FOO:g" is relative to "foo:/a/b",
  // while "bar:g" is left alone.
  const struct {
    const char *base, *relative, *combined;
  } cases[] = {
      {"http://h/a/b", "https:g", "https:g"}, {"https://h/a/b", "http:g", "http:g"},
      {"http://h/a/b", "FTP:/g", "ftp:/g"},   {"https://h/a/b", "HTTPS:g", "https://h/a/g"},
      {"foo:/a/b", "bar:g", "bar:g"},         {"foo:/a/b", "bar://h/g", "bar://h/g"},
      {"foo:/a/b", "FOO:g", "foo:/a/g"}};
  for (const auto& c : cases) EXPECT_EQ(Combined(c.base, c.relative), c.combined) << c.relative;
}

// Cracking drops "http:" from a reference without an authority, so a colon in the first segment of
// what is left would name a scheme, unless a dot segment comes first (RFC 3986 section 4.2).
TEST_F(miURLUtilsTest, ARebuiltReferenceNamesNoOtherScheme) {
  // The "./" is added only where a colon stands before the first slash. "a/b:c" can't be taken for
  // a scheme and stays unchanged.
  const TextPair canonical[] = {{"http:file:///etc/passwd", "./file:///etc/passwd"},
                                {"HTTP:file:///etc/passwd", "./file:///etc/passwd"},
                                {"https:file:/etc/passwd", "./file:/etc/passwd"},
                                {"http:javascript:alert(1)", "./javascript:alert(1)"},
                                {"http:mailto:a@b", "./mailto:a@b"},
                                {"ftp::x", "./:x"},
                                {":file:x", "./file:x"},
                                {"./file:x", "./file:x"},
                                {"http:a/b:c", "a/b:c"}};
  for (const auto& [url, expected] : canonical) {
    const std::string rebuilt = Canonical(url);
    EXPECT_EQ(rebuilt, expected) << url;
    EXPECT_EQ(SchemeIdOf(rebuilt), kSchemeNone) << url;
    // Canonical form must be stable: a second pass must neither strip the "./" nor add another.
    EXPECT_EQ(Canonical(rebuilt.c_str()), rebuilt) << url;
  }

  const struct {
    const char *base, *relative, *combined;
  } cases[] = {{"https://site/doc.pdf", "http:file:///etc/passwd", "http:./file:///etc/passwd"},
               {"", "http:file:///etc/passwd", "./file:///etc/passwd"},
               {"", "https:javascript:alert(1)", "./javascript:alert(1)"},
               {"http://a/b/c/d;p?q", "http:g", "http://a/b/c/g"},
               {"http://a/b/c/d;p?q", "http:file:///x", "http://a/b/c/file:///x"}};
  for (const auto& c : cases) {
    const std::string combined = Combined(c.base, c.relative);
    EXPECT_EQ(combined, c.combined) << c.relative;
    // The scheme must also survive canonicalising the combined URL.
    EXPECT_EQ(SchemeIdOf(Canonical(combined.c_str())), SchemeIdOf(combined)) << c.relative;
  }
}

TEST_F(miURLUtilsTest, ComparesTheChosenParts) {
  const struct {
    const char *first, *second;
    // Only the flagged parts count, so 0 finds any two valid URLs equal, and no flag used here
    // looks at fragments. Ports compare after defaults are filled in, so http and https differ in
    // port as well. Each fold flag works on its own part: folding the user does not fold the
    // password.
    uint32_t flags;
    // Paths are compared in canonical form and by whole segments. "/a/b/c" lies below the
    // directory of "/a/x", but "/a/x" and "/ab/x" are unrelated although one directory name begins
    // the other.
    miUrlRelation relation;
  } cases[] = {
      {"http://a/x", "ftp://u:p@b/y?q", 0, kUrlsEqual},
      {"http://h/", "https://h/", kCompareScheme, kUrlsDiffer},
      {"http://h/", "https://h/", kComparePort, kUrlsDiffer},
      {"http://H/#a", "HTTP://h:80/#b", 0xFF, kUrlsEqual},
      {"http://h/", "http://h2/", kCompareHost | kComparePath, kUrlsDiffer},
      {"http://u@h/", "http://h/", kCompareUser, kUrlsDiffer},
      {"http://u@h/", "http://U@h/", kCompareUser, kUrlsDiffer},
      {"http://u@h/", "http://U@h/", kCompareUser | kCompareFoldUser, kUrlsEqual},
      {"http://u:p@h/", "http://u:P@h/", kComparePassword | kCompareFoldUser, kUrlsDiffer},
      {"http://u:p@h/", "http://u:P@h/", kComparePassword | kCompareFoldPassword, kUrlsEqual},
      {"?q", "?Q", kCompareQuery, kUrlsDiffer},
      {"?q", "?Q", kCompareQuery | kCompareFoldQuery, kUrlsEqual},
      {"/a/./b", "/a/c/../b", kComparePath, kUrlsEqual},
      {"/a/", "/a/b/c", kComparePath, kUrlSecondBelowFirst},
      {"/a/b/c", "/a/x", kComparePath, kUrlFirstBelowSecond},
      {"/a", "/b", kComparePath, kUrlsInSameDirectory},
      {"/a/x", "/ab/x", kComparePath, kUrlsDiffer},
      {"/a/x", "/a/../b/x", kComparePath, kUrlsDiffer},
      {"/a/x", "/A/y", kComparePath | kCompareFoldPath, kUrlsInSameDirectory},
      {"/%2F/", "/%2f/", kComparePath, kUrlsDiffer},
      {"/%2F/", "/%2f/", kComparePath | kCompareFoldEscapes, kUrlsEqual},
      {"http://h", "http://h/a", kComparePath, kUrlSecondBelowFirst},
      {R"(file://C:\a)", "file://C|/a", kComparePath, kUrlsEqual}};
  for (const auto& c : cases) {
    // Starting from a failure shows that success is really written, not just left over. The loop
    // below starts from success for the opposite reason.
    YXFError error = kYXFFailed;
    EXPECT_EQ(miCompareUrl(c.first, c.second, c.flags, &error), c.relation)
        << c.first << " " << c.second;
    EXPECT_EQ(error, kYXFSuccess);
  }

  const std::pair<const char*, YXFError> failures[] = {
      {"http://", kYXFMalformedUrl}, {"\xFE\xFF", kYXFBufferTooSmall}, {nullptr, kYXFNullArgument}};
  for (const auto& [url, expected] : failures) {
    YXFError error = kYXFSuccess;
    EXPECT_EQ(miCompareUrl("/", url, 0, &error), kUrlCompareFailed);
    EXPECT_EQ(error, expected);
  }
}

TEST(miURLUtils, ComparesCountedStringsUpToAStop) {
  // Comparison ends at the stop character in both strings, so here only "a" is compared.
  EXPECT_TRUE(CompareStrings("abc", 3, "abd", 3, 'b', false));
  EXPECT_TRUE(CompareStrings("A:1", 3, "a:22", 4, ':', true));
  EXPECT_FALSE(CompareStrings("ab", 2, "abc", 3, '\0', false));
  // Where neither string has the stop character, their full lengths count, and a mere prefix does
  // not match.
  EXPECT_FALSE(CompareStrings("ab", 2, "abc", 3, ':', false));
  // A null string of length 0 equals one that starts with the stop character, since both are empty
  // up to it.
  EXPECT_TRUE(CompareStrings(nullptr, 0, ":a", 2, ':', false));
  EXPECT_FALSE(CompareStrings("a:", 2, nullptr, 0, ':', false));
}

// Lowering "I" as the locale does would name another host, or leave one that matches no other.
TEST_F(miURLUtilsTest, FoldsCaseAsAsciiInEveryLocale) {
  ASSERT_TRUE(CompileTurkishLocales(folder));
  for (const char* locale : kTurkishLocales) {
    SCOPED_TRACE(locale);
    // If the locale could not be set, the checks below would run in the old one and pass without
    // proving anything.
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
    EXPECT_EQ(Canonical("HTTPS://WIKI.EXAMPLE/I"), "https://wiki.example/I");
    EXPECT_EQ(Combined("http://h/", "//WIKI.EXAMPLE:81"), "http://wiki.example:81/");
    YXFError error = kYXFFailed;
    // Each part that can be folded contains an I, and the flags turn on all parts and all folding
    // at once.
    EXPECT_EQ(
        miCompareUrl("http://I:I@WIKI.example/I?I", "http://i:i@wiki.example/i?i", 0xFFFF, &error),
        kUrlsEqual);
    EXPECT_TRUE(CompareStrings("I", 1, "i", 1, '\0', true));
  }
}

TEST_F(miURLUtilsTest, RefusesNullArguments) {
  char out[8];
  int32_t size = sizeof out;
  YXFError error = kYXFSuccess;
  EXPECT_EQ(miCrackUrl("a", nullptr), kYXFNullArgument);
  EXPECT_EQ(Canonical(nullptr), Failed(kYXFNullArgument));
  EXPECT_EQ(Combined("a", nullptr), Failed(kYXFNullArgument));
  EXPECT_FALSE(miCanonicalizeUrl("a", nullptr, &size, &error));
  EXPECT_FALSE(miCanonicalizeUrl("a", out, nullptr, &error));
  // With nowhere to store the error, the return value alone reports the failure.
  EXPECT_FALSE(miCanonicalizeUrl("a", out, &size, nullptr));
  EXPECT_FALSE(miCombineUrl("a", "b", out, &size, nullptr));
  EXPECT_EQ(miCompareUrl("a", "a", 0, nullptr), kUrlCompareFailed);
}

TEST_F(miURLUtilsTest, ReportsEveryFailedAllocation) {
  char out[32];
  // Runs a call again and again with an allocation failing at each place in turn. The call must
  // succeed exactly when the planned failure was not reached, and must report a lack of memory
  // otherwise. The error starts as a third value, so both outcomes have to write it.
  const auto sweep = [](const auto& call) {
    return FailEachAllocation([&] {
      int32_t size = sizeof out;
      YXFError error = kYXFFailed;
      const bool done = call(&size, &error);
      EXPECT_EQ(done, host::AllocationFailureIsPending());
      EXPECT_EQ(error, done ? kYXFSuccess : kYXFNoMemory);
    });
  };
  // The result must be above 0 so that a sweep in which no allocation failed does not pass.
  EXPECT_GT(sweep([&](auto... rest) { return miCanonicalizeUrl("/a", out, rest...); }), 0);
  EXPECT_GT(sweep([&](auto... rest) { return miCombineUrl("/a", "b", out, rest...); }), 0);
  // Comparing has no output size, so that argument is ignored, and any relation other than the
  // failure value counts as done.
  EXPECT_GT(sweep([](int32_t*, YXFError* error) {
              return miCompareUrl("/a", "/b", kComparePath, error) != kUrlCompareFailed;
            }),
            0);
}

// Moving the rest of the path once for each segment would run into the time limit.
TEST_F(miURLUtilsTest, ResolvesMillionsOfSegments) {
  // The path has a million "a" segments, each followed by a dot segment, and then a million ".."
  // that remove them all, so only "x" is left of about seven million characters.
  const std::string url =
      "http://h/" + Repeated("a/./", 1'000'000) + Repeated("../", 1'000'000) + "x";
  EXPECT_EQ(Canonical(url.c_str()), "http://h/x");
}

}  // namespace
