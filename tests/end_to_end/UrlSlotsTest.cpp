/*
 * Passes one link through the URL functions of the `netrova` table, each step working on the
 * result of the one before, and then asks which schemes can be opened.
 */
#include "support/ModuleTest.h"

namespace {

using UrlSlotsTest = ModuleTest;

TEST_F(UrlSlotsTest, AClientResolvesCleansCracksAndComparesALink) {
  const char* base = "HTTP://Example.org:80/docs/index.html";
  YXFError error = kYXFFailed;

  char link[64];
  int32_t size = sizeof link;
  // Combining lowers the case of scheme and host and drops port 80, but keeps the "./" in the
  // path.
  ASSERT_TRUE(netrova->CombineUrl(base, "/docs/./a/b.pdf#2", link, &size, &error));
  EXPECT_STREQ(link, "http://example.org/docs/./a/b.pdf#2");

  char clean[64];
  size = sizeof clean;
  ASSERT_TRUE(netrova->CanonicalizeUrl(link, clean, &size, &error));
  EXPECT_STREQ(clean, "http://example.org/docs/a/b.pdf#2");

  miUrlParts parts;
  // `pathLength` ends the path before "#2", and the port is 80 though `clean` names none.
  ASSERT_EQ(netrova->CrackUrl(clean, &parts), kYXFSuccess);
  EXPECT_EQ(std::string(parts.path, parts.path + parts.pathLength), "/docs/a/b.pdf");
  EXPECT_EQ(parts.port, 80);

  EXPECT_EQ(netrova->CompareUrl(base, clean, kCompareHost | kComparePath, &error),
            kUrlSecondBelowFirst);
  EXPECT_EQ(error, kYXFSuccess);
}

TEST_F(UrlSlotsTest, TellsWhichSchemesCanBeOpened) {
  for (const char* url : {"http://h/", "HTTPS://h/", "file:///a"}) {
    EXPECT_TRUE(netrova->SchemeIsSupported(url)) << url;
  }
  for (const char* url : {"ftp://h/", "mailto:a@h", "a.pdf", "http://"}) {
    EXPECT_FALSE(netrova->SchemeIsSupported(url)) << url;
  }
}

}  // namespace
