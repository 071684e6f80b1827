// What goes to the server: verbs, bodies, headers and cookies, and where redirects may lead.
#include "end_to_end/Libcurl.h"
#include "end_to_end/NetworkTest.h"
#include "host/client/HostHeap.h"
#include "support/Locales.h"

namespace {

using namespace peers;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using RequestTest = EachWayTest;
// A TEST_P body runs once for each parameter its suite is instantiated with. The checks here
// therefore compare outcomes and the requests the server recorded, not how the bytes came in.
READ_BOTH_WAYS(RequestTest);

// GET, PUT and POST are recognised by their first letters in any case, so "getx" goes out as GET
// and "postal" as POST. "POS" is too short to match and goes out as it is, like any other verb.
// With no verb at all, a file opened to send uses POST.
TEST_P(RequestTest, SendsBodyAndExtraHeadersAsTheVerbAllows) {
  const struct {
    const char* asked;
    const char* sent;
    const char* body;
    // False for PUT and GET, which leave out the caller's extra lines.
    bool hasHeaders;
  } cases[] = {{nullptr, "POST", "body", true},       {"postal", "POST", "body", true},
               {"Put", "PUT", "body", false},         {"getx", "GET", "", false},
               {"DELETE", "DELETE", "body", true},    {"POS", "POS", "body", true},
               {"PROPFIND", "PROPFIND", "body", true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.sent);
    const client::File file = OpenToSend(server.Serve(Echo()), each.asked, "body");
    // Adding succeeds for every verb, so a caller is not told that PUT and GET will drop the
    // lines.
    EXPECT_TRUE(file.AddHeader("One", "1"));
    EXPECT_TRUE(netrova->AddMultRequestHeaders(file.Handle(), "Two: 2\r\nThree: 3\r\n"));
    EXPECT_EQ(ReadAll(file), Complete(each.body));

    const Request request = server.LastRequest();
    EXPECT_EQ(request.verb, each.sent);
    // The three values are joined in a fixed order, so "123" proves that each line arrived,
    // whichever call added it.
    EXPECT_EQ(request.Header("One") + request.Header("Two") + request.Header("Three"),
              each.hasHeaders ? "123" : "");
    EXPECT_THAT(request.Header("User-Agent"), testing::StartsWith("Mozilla/5.0 (X11;"));
  }
  // All seven requests shared one connection. That works only if each request and answer was taken
  // to its exact end before the next began.
  EXPECT_EQ(server.ConnectionCount(), 1U);
}

TEST_P(RequestTest, SendsAnEmptyBodyWhenNothingWasWritten) {
  for (const char* verb : {"POST", "PUT"}) {
    EXPECT_EQ(Fetch(server.Serve(Echo()), verb), Complete(""));
    // The length has to be stated as zero. A request that merely lacked the line would not pass.
    EXPECT_EQ(server.LastRequest().Header("Content-Length"), "0") << verb;
  }
}

TEST_P(RequestTest, CompletesHeadWithoutABody) {
  const client::File file = Open(Apache().Publish("/a.pdf", "document"), "HEAD");
  EXPECT_EQ(ReadAll(file), Complete(""));
  // The name is looked up without regard to case. The type is known although no body came.
  EXPECT_EQ(client::TakeText(netrova->GetResponseHeader(file.Handle(), "content-TYPE")),
            "application/pdf");
  // The length of the document is not passed on for HEAD: the lookup gives null, so callers must
  // be ready for that.
  EXPECT_EQ(netrova->GetResponseHeader(file.Handle(), "Content-Length"), nullptr);
}

TEST_P(RequestTest, TheOpenModeChoosesTheVerbOfThatOpenOnly) {
  ZSPathName path = PathOf(Apache().Url("/a.txt"));
  // Both files are opened from one path name before either transfers, so a verb stored in the path
  // name by one open would show in the other.
  const client::File upload(path, kZSFileWrite);
  const client::File download(path, kZSFileRead);
  ASSERT_EQ(upload.Write("text"), kErrNone);
  char reply[kKiB];
  // This read sends the PUT. Status 201 below says that the server created the document.
  EXPECT_EQ(upload.Read(reply).error, kErrNone);
  EXPECT_EQ(upload.Status(), 201);

  // This file was opened before the document existed and still gets it, because the request goes
  // out at the first read and not at the open.
  EXPECT_EQ(ReadAll(download), Complete("text"));
  // A third open with the default mode reads as well, so the upload left no verb behind in the
  // path name.
  EXPECT_EQ(ReadAll(client::File(path)), Complete("text"));
}

// The counterpart of the test above: a verb given with the path name outlasts one open and wins
// over the mode, even over one that only reads.
TEST_P(RequestTest, AVerbFromTheOpenDataStaysWithThePathName) {
  ZSPathName path = PathOf(server.Serve(Echo()), "OPTIONS");
  for (const ZSFileMode mode : {kReadWrite, ZSFileMode{kZSFileRead}}) {
    EXPECT_EQ(ReadAll(client::File(path, mode)), Complete(""));
    EXPECT_EQ(server.LastRequest().verb, "OPTIONS");
  }
}

// The first read sends the body, so that nothing written later would reach the server.
TEST_P(RequestTest, RefusesWritesAfterTheFirstRead) {
  const client::File file = OpenToSend(server.Serve(Echo()), "POST", "body");
  char first[2];
  // Two of the four bytes, "bo", are taken here, which leaves "dy" for the end of the test.
  EXPECT_EQ(Read(file, first), client::ReadResult{sizeof first});
  EXPECT_EQ(file.Write("late"), kErrFileNotOpenForWriting);

  ZSFileSys fileSys = nullptr;
  ZSFileSysHandle handle = nullptr;
  ASSERT_TRUE(ZolvSupport_GetFileSysHandle(file.Handle(), &fileSys, &handle));
  ZSErrorCode error = kErrNone;
  // The same refusal one layer down: the file system's own write reports -1 and sets the error,
  // without the client wrapper in between.
  EXPECT_EQ(fileSys->write("late", 1, 4, handle, &error), -1);
  EXPECT_EQ(error, kErrFileNotOpenForWriting);
  // The refused writes changed neither the rest of the answer nor the body that the server
  // received.
  EXPECT_EQ(ReadAll(file), Complete("dy"));
  EXPECT_EQ(server.LastRequest().body, "body");
}

// Two things are held apart here: the cookie the caller sets goes into the request, while
// GetCookies reports the last Set-Cookie line of the answer, with the blank after the colon kept.
TEST_P(RequestTest, SendsTheCookieThatWasSetAndKeepsTheLastOneReceived) {
  const std::string url = server.Serve(Answer(200, "", {"Set-Cookie: a=1", "set-cookie: b=2"}));
  // The size goes in as the room in the buffer and comes back as the length of the text. The
  // buffer starts as eight '#', and zero bytes are shown as '$', so the result shows which bytes
  // were written and which were left alone.
  const auto cookies = [&](uint32_t size) {
    std::string buffer(8, '#');
    if (!netrova->GetCookies(url.c_str(), buffer.data(), &size)) return std::string("no file");
    std::ranges::replace(buffer, '\0', '$');
    return buffer + std::to_string(size);
  };
  Open(url).Close();
  // The file for this address is closed again, so there is nothing to ask about and the call
  // fails.
  EXPECT_EQ(cookies(8), "no file");

  const client::File file = Open(url);
  // An open file that has had no answer yet succeeds with an empty text: a terminator in the first
  // byte and size 0.
  EXPECT_THAT(cookies(8), testing::MatchesRegex("\\$.*0"));
  EXPECT_TRUE(file.SetCookie("mine=yes"));
  EXPECT_EQ(ReadAll(file), Complete(""));
  EXPECT_EQ(server.LastRequest().Header("Cookie"), "mine=yes");
  // Room for five holds the four characters of " b=2" and a terminator. Three '#' stay untouched,
  // and the size 4 does not count the terminator.
  EXPECT_EQ(cookies(5), " b=2$###4");
  // Room for three cuts the text to " b=" and writes no terminator, so a caller has to go by the
  // size.
  EXPECT_EQ(cookies(3), " b=#####3");
}

// Each file starts with the cookie file's cookies alone, whatever the files before it received.
TEST_P(RequestTest, SendsNoCookieThatAnEarlierFileReceived) {
  // Path=/ makes the cookie fit the echo address on the same server too. Its absence there shows
  // that it was forgotten, not that its path failed to match.
  const std::string setter = server.Serve(Answer(200, "", {"Set-Cookie: kept=no; Path=/"}));
  const std::string echo = server.Serve(Echo());
  for (int file = 0; file < 3; ++file) {
    EXPECT_EQ(ReadAll(Open(setter)), Complete(""));
    EXPECT_EQ(ReadAll(Open(echo)), Complete(""));
    EXPECT_EQ(server.LastRequest().Header("Cookie"), "");
  }
}

TEST_P(RequestTest, SendsTheCookieThatWasSetOnlyToTheFilesOwnHost) {
  server.On("/away", Redirect(server.Serve(Echo())));
  const std::string away =
      "http://localhost:" + std::to_string(server.Address().Number()) + "/away";
  const client::File file = Open(server.Serve(Redirect(away)));
  EXPECT_TRUE(file.SetCookie("mine=yes"));
  EXPECT_EQ(ReadAll(file), Complete(""));

  std::vector<std::string> cookies;
  for (const Request& request : server.Requests()) cookies.push_back(request.Header("Cookie"));
  EXPECT_THAT(cookies, ElementsAre("mine=yes", "", "mine=yes"));
}

// Within one file a cookie received on the way does count: the 302 sets it and the next request
// returns it. Between files it does not, as SendsNoCookieThatAnEarlierFileReceived shows.
TEST_P(RequestTest, ReturnsTheCookieOfARedirect) {
  const Headers headers = {"Set-Cookie: seen=yes", "Location: " + server.Serve(Echo())};
  EXPECT_EQ(Fetch(server.Serve(Answer(302, "", headers))), Complete(""));
  EXPECT_EQ(server.LastRequest().Header("Cookie"), "seen=yes");
}

TEST_P(RequestTest, SendsTheCookiesOfTheCookieFile) {
  const std::filesystem::path jar = host::UserFolder() / "cookies.txt";
  // Checked before the write, so that a wrong path fails here and not later as a missing cookie.
  ASSERT_TRUE(exists(jar));
  // The fields are separated by tabs, and the last two are name and value, which become
  // "stored=yes". The first names the host that may have the cookie.
  WriteFile(jar, "127.0.0.1\tFALSE\t/\tFALSE\t0\tstored\tyes\n");
  EXPECT_EQ(Fetch(server.Serve(Echo())), Complete(""));
  EXPECT_EQ(server.LastRequest().Header("Cookie"), "stored=yes");
}

// A redirect leads to a host with cookies of its own; the file changes between two transfers.
TEST_P(RequestTest, SendsEachHostTheCookiesOfTheCookieFileAsTheFileNowIs) {
  const std::filesystem::path jar = host::UserFolder() / "cookies.txt";
  server.On("/away", Redirect(server.Serve(Echo())));
  const std::string away =
      "http://localhost:" + std::to_string(server.Address().Number()) + "/away";
  // Only the start tells the last two lines apart: "#HttpOnly_" marks a cookie that must be sent,
  // while "# " begins a comment, so "commented" must not appear in any request.
  WriteFile(jar,
            "127.0.0.1\tFALSE\t/\tFALSE\t0\tnumeric\tyes\n"
            "#HttpOnly_localhost\tFALSE\t/\tFALSE\t0\tnamed\tyes\n"
            "# localhost\tFALSE\t/\tFALSE\t0\tcommented\tyes\n");
  EXPECT_EQ(Fetch(server.Serve(Redirect(away))), Complete(""));
  std::vector<std::string> cookies;
  for (const Request& request : server.Requests()) cookies.push_back(request.Header("Cookie"));
  EXPECT_THAT(cookies, ElementsAre("numeric=yes", "named=yes", "numeric=yes"));

  // The same name gets a new value. Had the first transfer's cookies been kept in memory, the old
  // value "yes" would still be sent.
  WriteFile(jar, "127.0.0.1\tFALSE\t/\tFALSE\t0\tnumeric\tnew\n");
  EXPECT_EQ(Fetch(server.Serve(Echo())), Complete(""));
  EXPECT_EQ(server.LastRequest().Header("Cookie"), "numeric=new");
}

TEST_P(RequestTest, LetsNoLineBreakIntoARequest) {
  const std::string url = server.Serve(Echo());
  // One file takes all the refused texts and is then read, which shows that a refusal leaves it
  // usable.
  const client::File file = Open(url, "POST");
  // A carriage return or a line feed alone is refused like the pair, in a header's name, its
  // value, a cookie and a verb.
  for (const char* text : {"a\r\nSmuggled: 1", "a\nSmuggled: 1", "a\rSmuggled: 1"}) {
    EXPECT_FALSE(file.AddHeader("Name", text));
    EXPECT_FALSE(file.AddHeader(text, "value"));
    EXPECT_FALSE(file.SetCookie(text));
    // AddHeader and SetCookie just return false, but a bad verb already makes the open fail.
    EXPECT_EQ(client::File(PathOf(url, text)).OpenError(), kErrBadArgument);
  }
  for (const char* verb : {"DELETE /other", ""}) {  // Not tokens, as a verb must be.
    EXPECT_EQ(client::File(PathOf(url, verb), kReadWrite).OpenError(), kErrBadArgument);
  }
  EXPECT_EQ(ReadAll(file), Complete(""));
  EXPECT_THAT(server.LastRequest().head, Not(HasSubstr("Smuggled")));
}

// Lowered as the locale would have it, "WIKI" names another host, or one that no login matches.
TEST_P(RequestTest, SendsAHostInCapitalsToItsOwnNameInEveryLocale) {
  // Turkish lowers "I" to a dotless letter, so lowering "WIKI" by the locale would not give
  // "wiki". The locales must be compiled before setlocale can find them.
  ASSERT_TRUE(CompileTurkishLocales(folder));
  const YXFClientId client = netrova->AddClient(nullptr, nullptr, 0);
  netrova->UseBasicAuthentication(client, true);
  // The login is stored under the name in small letters, so it is found only if the host of the
  // address is lowered in the ASCII way.
  netrova->SetBasicAuthentication("wiki.test", "Room", "reader", "open sesame");
  server.On("/I", Protect({R"(Basic realm="Room")"}, "Basic cmVhZGVyOm9wZW4gc2VzYW1l",
                          Answer(200, "secret")));
  const std::string port = std::to_string(server.Address().Number());

  for (const char* locale : kTurkishLocales) {
    SCOPED_TRACE(locale);
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
    // The test resolver takes "wiki.test" in any case. The capital in "/I" must survive, since the
    // path, unlike the host, depends on case.
    const client::File file = Open("http://WIKI.test:" + port + "/I");
    netrova->AttachClient(file.Handle(), client, nullptr);
    EXPECT_EQ(ReadAll(file), Complete("secret"));
  }
  std::vector<std::string> hosts;
  for (const Request& request : server.Requests()) hosts.push_back(request.Header("Host"));
  EXPECT_THAT(hosts, testing::Each("wiki.test:" + port));
  EXPECT_EQ(hosts.size(), 4U);  // A refusal and a retry each time.
  netrova->DeleteClient(client);
}

// An empty line would end the head there, and the server would take the rest for another request.
TEST_P(RequestTest, SendsHeaderLinesButNoEmptyOne) {
  // Any of the three line ends separates lines, and any number of them may close the text. An
  // empty line with more text after it refuses the whole call, so the "Two: 2" in front of it is
  // not sent either.
  const struct {
    const char* lines;
    bool added;
    const char* sent;
  } cases[] = {{"Two: 2\r\n\r\n", true, "2"},
               {"Two: 2\r\n\r\n\n\r", true, "2"},
               {"Two: 2\nThree: 3\r", true, "23"},
               {"Two: 2\rThree: 3", true, "23"},
               {"", true, ""},
               {"\r\n", true, ""},
               {"Two: 2\r\n\r\nThree: 3", false, ""},
               {"Two: 2\n\nThree: 3", false, ""},
               {"Two: 2\r\rThree: 3", false, ""},
               {"\r\nTwo: 2", false, ""}};
  for (const auto& [lines, added, sent] : cases) {
    SCOPED_TRACE(testing::PrintToString(lines));
    // All cases share one server, so the count is taken before each of them.
    const size_t earlier = server.Requests().size();
    const client::File file = OpenToSend(server.Serve(Echo()), "POST", "body");
    EXPECT_EQ(netrova->AddMultRequestHeaders(file.Handle(), lines), added);
    EXPECT_EQ(ReadAll(file), Complete("body"));

    // A head that ended too early would have made the server see the rest as a second request.
    ASSERT_EQ(server.Requests().size(), earlier + 1);
    const Request request = server.LastRequest();
    EXPECT_EQ(request.Header("Two") + request.Header("Three"), sent);
  }
}

// As libcurl does with one line an entry, whichever way the lines were given.
TEST_P(RequestTest, SendsTheCallersLoginAndCookieLinesToTheFilesOwnServerAlone) {
  // The two ways differ in how the lines are split: three calls with one line each, or one call
  // with all three. "Kept" is the ordinary line that shows what still goes everywhere.
  const std::function<void(const client::File&)> ways[] = {
      [](const client::File& file) {
        EXPECT_TRUE(file.AddHeader("Kept", "yes"));
        EXPECT_TRUE(file.AddHeader("Authorization", "Bearer TOKEN"));
        EXPECT_TRUE(file.AddHeader("Cookie", "session=SECRET"));
      },
      [&](const client::File& file) {
        EXPECT_TRUE(netrova->AddMultRequestHeaders(
            file.Handle(), "Kept: yes\r\nAuthorization: Bearer TOKEN\r\nCookie: session=SECRET"));
      }};
  for (const auto& addLines : ways) {
    ScriptedServer other;
    // The file goes from its own server to the other and back. Status 307 keeps the verb and the
    // body, so every request is a full POST.
    const std::string away = other.Serve(Redirect(server.Serve(Echo()), 307));
    const client::File file = OpenToSend(server.Serve(Redirect(away, 307)), "POST", "body");
    addLines(file);
    EXPECT_EQ(ReadAll(file), Complete("body"));

    std::vector<std::string> sent;
    // The file's own server was asked twice in this round, first and last, so its last two
    // requests surround the single one that the other server had.
    for (const Request& request :
         {server.Requests().end()[-2], other.LastRequest(), server.LastRequest()}) {
      sent.push_back(request.Header("Kept") + " " + request.Header("Authorization") + " " +
                     request.Header("Cookie"));
    }
    // "yes  " is the ordinary line followed by two missing values. The login and the cookie are
    // back in the third request, so they are withheld for each request and not deleted.
    EXPECT_THAT(sent, ElementsAre("yes Bearer TOKEN session=SECRET", "yes  ",
                                  "yes Bearer TOKEN session=SECRET"));
  }
}

// A line that begins with white space continues the line before it, so it stays behind with it.
TEST_P(RequestTest, LeavesTheFoldedRestOfALoginLineBehindWithIt) {
  ScriptedServer other;
  const client::File file =
      OpenToSend(server.Serve(Redirect(other.Serve(Echo()), 307)), "POST", "body");
  // The secret parts stand on lines that have no name of their own. A filter that looked at single
  // lines would drop "Authorization: Bearer" and let "\tTOKEN" through.
  EXPECT_TRUE(netrova->AddMultRequestHeaders(
      file.Handle(),
      "Kept: yes\r\nAuthorization: Bearer\r\n\tTOKEN\r\nCookie:\r\n session=SECRET"));
  EXPECT_EQ(ReadAll(file), Complete("body"));

  // The own server must have received both parts, or their absence at the other server would prove
  // nothing.
  EXPECT_THAT(server.LastRequest().head, AllOf(HasSubstr("TOKEN"), HasSubstr("SECRET")));
  const Request& away = other.LastRequest();
  EXPECT_EQ(away.Header("Kept"), "yes");
  EXPECT_THAT(away.head, AllOf(Not(HasSubstr("TOKEN")), Not(HasSubstr("SECRET"))));
}

// A line is judged by its name, whatever the blanks around it, and the first line of an entry that
// continues the line before it goes where that one goes. Other lines go to every server.
TEST_P(RequestTest, JudgesALoginOrCookieLineByItsNameWhateverTheBlanksAroundIt) {
  struct Line {
    const char* name;
    const char* value;  // Null for lines given whole.
  };
  const struct {
    const char* what;
    std::vector<Line> lines;
    const char* sentAway;
    // True only in the last case, where the token is folded into an ordinary line and so has to
    // travel with it.
    bool tokenGoesAway = false;
  } cases[] = {
      {"a blank before the colon", {{"AUTHORIZATION : Bearer SECRET-TOKEN", nullptr}}, ""},
      {"a name that ends in a blank", {{"Authorization ", "Bearer SECRET-TOKEN"}}, ""},
      {"a tab before the colon", {{"Cookie\t: s=SECRET-TOKEN", nullptr}}, ""},
      {"a blank before the name", {{" Authorization: Bearer SECRET-TOKEN", nullptr}}, ""},
      {"a rest folded into an entry of its own",
       {{"Authorization", "Bearer"}, {"\tSECRET-TOKEN:x", nullptr}},
       ""},
      {"a folded rest before a line that is neither",
       {{"Authorization", "Bearer"}, {"  SECRET-TOKEN\r\nKept: yes", nullptr}},
       "\r\nKept: yes\r\n"},
      {"a rest folded into a line that is neither",
       {{"Kept", "SECRET-TOKEN"}, {" folded:on", nullptr}},
       "\r\nKept: SECRET-TOKEN\r\n folded:on\r\n",
       true},
  };
  // "\tSECRET-TOKEN:x" shows why the colon alone cannot decide: it looks like a line with a name,
  // but the white space in front makes it part of the Authorization entry before it.
  for (const auto& [what, lines, sentAway, tokenGoesAway] : cases) {
    SCOPED_TRACE(what);
    ScriptedServer other;
    const client::File file =
        OpenToSend(server.Serve(Redirect(other.Serve(Echo()), 307)), "POST", "body");
    for (const auto& [name, value] : lines) {
      // A null value selects the call that takes whole lines, which lets a case put blanks where
      // AddHeader would place the colon itself.
      EXPECT_TRUE(value == nullptr ? netrova->AddMultRequestHeaders(file.Handle(), name)
                                   : file.AddHeader(name, value));
    }
    EXPECT_EQ(ReadAll(file), Complete("body"));

    // Shows that the token was sent at all, before the other server's head is searched for it.
    EXPECT_THAT(server.LastRequest().head, HasSubstr("SECRET-TOKEN"));
    const std::string away = other.LastRequest().head;
    EXPECT_THAT(away, HasSubstr(sentAway));
    EXPECT_EQ(away.find("SECRET-TOKEN") != std::string::npos, tokenGoesAway);
  }
}

// libcurl sends no entry that has nothing but blanks behind its colon, none without a colon and
// none whose semicolon has text behind it, so on the wire a folded rest behind such an entry
// continues the line before it.
TEST_P(RequestTest, AFoldedRestGoesWhereTheLineThatItContinuesOnTheWireGoes) {
  // In each case the first entry is a login or a cookie with PART1, the middle one may or may not
  // reach the wire, and the last is the fold with PART2. Whether the middle one is sent decides
  // which line PART2 belongs to.
  const struct {
    const char* what;
    std::vector<std::string> entries;  // The last one is the folded rest.
    std::string continued;             // As libcurl alone sends it.
    bool goesAway;
  } cases[] = {
      {"a login behind a blank value",
       {"Authorization: Bearer PART1", "X-Opt: ", " PART2:x"},
       "Authorization: Bearer PART1",
       false},
      {"a login behind Expect:",
       {"Authorization: Bearer PART1", "Expect:", " PART2:x"},
       "Authorization: Bearer PART1",
       false},
      {"a login behind a line without a colon",
       {"Authorization: Bearer PART1", "NoColon", " PART2:x"},
       "Authorization: Bearer PART1",
       false},
      {"a login behind Name; text",
       {"Authorization: Bearer PART1", "Name; text", " PART2:x"},
       "Authorization: Bearer PART1",
       false},
      {"a cookie behind Expect:",
       {"Cookie: sid=PART1", "Expect:", "\tPART2:x"},
       "Cookie: sid=PART1",
       false},
      {"a cookie behind a blank after Name;",
       {"Cookie: sid=PART1", "Name; ", "\tPART2:x"},
       "Cookie: sid=PART1",
       false},
      {"an ordinary line behind a login",
       {"Authorization: Bearer PART1", "X-Opt: on", " PART2:x"},
       "X-Opt: on",
       true},
      {"an empty line written Name; behind a cookie",
       {"Cookie: sid=PART1", "Name;", "\tPART2:x"},
       "Name:",
       true},
  };
  for (const auto& [what, entries, continued, goesAway] : cases) {
    SCOPED_TRACE(what);
    // For the first case this is "Authorization: Bearer PART1" directly followed by " PART2:x".
    // The text would not match if "X-Opt: " stood between them.
    const std::string folded = "\r\n" + continued + "\r\n" + entries.back() + "\r\n";
    // The same entries first go through libcurl alone. If its rule for skipping entries were
    // different, the test would stop here and not blame the host's filter.
    SendThroughLibcurl(server.Serve(Echo()), "POST", "body", entries);
    ASSERT_THAT(server.LastRequest().head, HasSubstr(folded));

    ScriptedServer other;
    const client::File file =
        OpenToSend(server.Serve(Redirect(other.Serve(Echo()), 307)), "POST", "body");
    for (const std::string& entry : entries) {
      // Each entry gets a call of its own, so the fold arrives apart from the line that it
      // continues.
      EXPECT_TRUE(netrova->AddMultRequestHeaders(file.Handle(), entry.c_str()));
    }
    EXPECT_EQ(ReadAll(file), Complete("body"));

    EXPECT_THAT(server.LastRequest().head, HasSubstr(folded));
    const std::string away = other.LastRequest().head;
    // Holds in every case, because PART1 always belongs to the login or the cookie.
    EXPECT_THAT(away, Not(HasSubstr("PART1")));
    // An ordinary line must arrive together with its fold, for example "X-Opt: on" and then "
    // PART2:x". Otherwise the fold has to stay behind with the login or cookie.
    if (goesAway) {
      EXPECT_THAT(away, HasSubstr(folded));
    } else {
      EXPECT_THAT(away, Not(HasSubstr("PART2")));
    }
  }
}

TEST_P(RequestTest, ListsRedirectsAsAbsoluteUrls) {
  ScriptedServer other;
  const std::string last = other.On("/folder/last", Answer(200, "arrived"));
  // The relative target "last" is resolved against the address that sent it, which makes it
  // /folder/last on the other server.
  const std::string second = other.On("/folder/second", Redirect("last", 301));
  const std::string first = server.Serve(Redirect(second));

  const client::File file = Open(first);
  EXPECT_EQ(ReadAll(file, 2), Complete("arrived"));
  // The list starts with the address that was opened and ends with the one that delivered the
  // body.
  EXPECT_THAT(file.Urls(), ElementsAre(first, second, last));
}

TEST_P(RequestTest, FollowsThirtyRedirectsAndNoMore) {
  std::string url = server.Serve(Answer(200, "arrived"));
  // The chain is built from its end: each new address leads to the one before, so after the loop
  // the address is thirty redirects away from the answer.
  for (int n = 0; n < 30; ++n) url = server.Serve(Redirect(url));
  const client::File file = Open(url);
  EXPECT_EQ(ReadAll(file), Complete("arrived"));
  EXPECT_EQ(file.Urls().size(), size_t{kYXFMaxRedirectEntries});

  // One more redirect in front makes thirty-one, which fails. A loop never arrives and ends with
  // the same error.
  EXPECT_EQ(Fetch(server.Serve(Redirect(url))).error, kErrFileGeneral);
  EXPECT_EQ(Fetch(server.On("/loop", Redirect("/loop"))).error, kErrFileGeneral);
}

TEST_P(RequestTest, FollowsRedirectsToHttpAndHttpsOnly) {
  const ScriptedServer other;
  // Both targets could be reached, as the file is written and a server listens at the other
  // address. So it is the scheme that stops them.
  for (const std::string& target : {"file://" + WriteFile("private", "private").string(),
                                    "ftp://" + other.Address().Authority() + "/"}) {
    // The file ends at the redirect itself, with its status 302, no body and an error.
    EXPECT_EQ(Fetch(server.Serve(Redirect(target))), (Outcome{302, "", kErrFileGeneral}));
  }
  EXPECT_EQ(other.ConnectionCount(), 0U);

  Apache().Publish("/a.txt", "text");
  // A change from http to https is followed like any other redirect.
  EXPECT_EQ(Fetch(server.Serve(Redirect(Apache().SecureUrl("/a.txt")))), Complete("text"));
}

using UploadTest = NetworkTest;

// The body is too large for the sockets' buffers, so it is still being sent at the later calls.
TEST_F(UploadTest, LaterReadsAndWritesLeaveTheBodyAlone) {
  const std::string body = Pattern(12 * kMiB);
  for (const char* verb : {"PUT", "POST"}) {
    // A new receiver for each verb starts with no connections, so the wait below cannot be
    // satisfied by the round before.
    ScriptedServer receiver;
    const client::File file = OpenToSend(receiver.Serve(Answer(200, "stored")), verb, body);
    // A read with no room gives no bytes and no error.
    EXPECT_EQ(Read(file, {}), client::ReadResult());

    char first[1];
    client::AsyncRead read;
    ASSERT_EQ(read.Start(file, first), kErrNone);
    // Waits until the transfer has reached the receiver, so that the write below comes while the
    // body is on its way.
    host::RunUntil([&] { return receiver.ConnectionCount() > 0; });
    EXPECT_EQ(file.Write("too late"), kErrFileNotOpenForWriting);
    host::RunUntil([&] { return read.IsDone(); });

    // The pending read took the "t" of "stored", so "tored" is left.
    EXPECT_EQ(ReadAll(file), Complete("tored"));
    // Compared inside EXPECT_TRUE, so that a failure does not print twelve megabytes.
    EXPECT_TRUE(receiver.LastRequest().body == body) << verb;
  }
}

}  // namespace
