// The cookies of the user's cookie file go out as libcurl sends them when it reads the file itself:
// on every request of a read, its redirects and its retry with a login included.
#include <curl/curl.h>
#include <sys/stat.h>

#include "end_to_end/NetworkTest.h"
#include "support/ChildProcess.h"
#include "support/FifoWriter.h"

namespace {

using namespace peers;

constexpr const char* kBasicChallenge = R"(Basic realm="Room")";
constexpr const char* kBasicAnswer = "Basic cmVhZGVyOm9wZW4gc2VzYW1l";  // reader, open sesame

// A line of the file, in the form that libcurl writes.
std::string Line(const std::string& domain, const char* path, const char* name, const char* value) {
  const bool forSubdomains = domain.starts_with('.');
  return domain + '\t' + (forSubdomains ? "TRUE" : "FALSE") + '\t' + path + "\tFALSE\t0\t" + name +
         '\t' + value + '\n';
}

// A line for localhost of `size` bytes, its `end` included, with a cookie that fills it.
std::string LineOfSize(size_t size, const char* name, std::string_view end) {
  std::string line = Line("localhost", "/", name, "");
  line.pop_back();
  line.append(size - line.size() - end.size(), 'v');
  return line.append(end);
}

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

class CookieFileTest : public EachWayTest {
 protected:
  CookieFileTest() { std::setlocale(LC_ALL, "C.UTF-8"); }

  void WriteJar(const std::string& lines) const { WriteFile(jar, lines); }

  // Each request that the server has had since the `first`: its target and its Cookie header.
  std::vector<std::string> SentSince(size_t first) const {
    std::vector<std::string> sent;
    const std::vector<Request> requests = server.Requests();
    for (size_t each = first; each < requests.size(); ++each) {
      sent.push_back(requests[each].target + " " + requests[each].Header("Cookie"));
    }
    return sent;
  }

  // The same, for a read through the module.
  std::vector<std::string> SentByModule(const std::string& url) {
    const size_t first = server.Requests().size();
    EXPECT_EQ(Fetch(url), Complete(""));
    return SentSince(first);
  }

  // The same, for libcurl alone, given the cookie file to read and told to follow redirects.
  std::vector<std::string> SentByLibcurl(const std::string& url, const char* login = nullptr) {
    const size_t first = server.Requests().size();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> owner(curl_easy_init(),
                                                                    curl_easy_cleanup);
    CURL* easy = owner.get();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, jar.c_str());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
    if (proxied) curl_easy_setopt(easy, CURLOPT_PROXY, server.Address().Authority().c_str());
    if (login != nullptr) {
      curl_easy_setopt(easy, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
      curl_easy_setopt(easy, CURLOPT_USERPWD, login);
    }
    EXPECT_EQ(curl_easy_perform(easy), CURLE_OK) << url;
    return SentSince(first);
  }

  // With the file holding `lines`, the module's read of `url` sends what libcurl's does, which
  // sends some cookie.
  void ExpectSentAsByLibcurl(const std::string& lines, const std::string& url) {
    WriteJar(lines);
    const std::vector<std::string> expected = SentByLibcurl(url);
    EXPECT_THAT(expected, testing::Contains(testing::Not(testing::EndsWith(" "))));
    EXPECT_EQ(SentByModule(url), expected);
  }

  // The server is its own proxy, which is asked for whole URLs of any name.
  void ServeAsProxy() {
    UseProxy(server.Address().Number());
    proxied = true;
  }

  // The server's URL for `path`, under another name of its host.
  std::string UrlAs(const std::string& host, const char* path) const {
    return "http://" + host + ":" + std::to_string(server.Address().Number()) + path;
  }

  const std::filesystem::path jar = host::UserFolder() / "cookies.txt";
  bool proxied = false;
};
READ_BOTH_WAYS(CookieFileTest);

TEST_P(CookieFileTest, SendsTheCookiesOfEachHostAsLibcurlDoes) {
  const std::string echo = server.On("/echo", Echo());
  server.On("/back", Redirect(echo));
  const std::string away = server.On("/away", Redirect(UrlAs("localhost", "/back")));
  const std::string replacing = server.On(
      "/replacing", Answer(302, "",
                           {"Set-Cookie: sid=new; Path=/", "Set-Cookie: gone=; Max-Age=0; Path=/",
                            "Location: " + UrlAs("localhost", "/back")}));
  const std::string ip = Line("127.0.0.1", "/", "ip", "yes");
  const std::string named = Line("localhost", "/", "lh", "yes");
  const struct {
    const char* what;
    std::string lines;
    std::string url;
  } cases[] = {
      {"a cookie that a response replaced or removed",
       Line("127.0.0.1", "/", "sid", "old") + named + Line("127.0.0.1", "/", "gone", "still-here"),
       replacing},
      {"an address in short form", ip + named, UrlAs("127.1", "/echo")},
      {"an address as one number", ip + named, UrlAs("2130706433", "/echo")},
      {"a name with an escaped letter", ip + named, UrlAs("%6cocalhost", "/echo")},
      {"a name in capitals", ip + named, UrlAs("LocalHost", "/echo")},
      {"a leading dot", Line(".localhost", "/", "dot", "yes") + ip, UrlAs("localhost", "/echo")},
      {"paths", Line("127.0.0.1", "/echo", "here", "yes") + Line("127.0.0.1", "/x", "there", "no"),
       echo},
      {"an HttpOnly line, a comment and CR LF",
       "#HttpOnly_" + Line("localhost", "/", "hidden", "yes") + "# " + ip +
           "127.0.0.1\tFALSE\t/\tFALSE\t0\tcr\tlf\r\n",
       away},
      {"header lines",
       "Set-Cookie: anywhere=yes\r\n" + ip + "Set-Cookie: here=yes; Domain=localhost\n", away},
      {"an HttpOnly mark before a tab",
       "#HttpOnly_\t" + Line("localhost", "/", "ho", "tab") + named, UrlAs("localhost", "/echo")},
      {"an HttpOnly mark before two tabs and a dot",
       "#HttpOnly_\t\t" + Line(".localhost", "/", "ho", "tabs"), UrlAs("localhost", "/echo")},
  };
  for (const auto& [what, lines, url] : cases) {
    SCOPED_TRACE(what);
    ExpectSentAsByLibcurl(lines, url);
  }
}

TEST_P(CookieFileTest, SendsTheCookiesOfEachNamedHostAsLibcurlDoes) {
  ServeAsProxy();
  server.On("http://www.example.test/", Answer(302, "",
                                               {"Set-Cookie: sid=new; Domain=example.test; Path=/",
                                                "Location: http://example.test/"}));
  server.On("http://example.test/", Redirect("http://login.www.example.test/"));
  server.On("http://login.www.example.test/", Echo());
  server.On("http://other.test/", Redirect("http://www.example.test/"));
  server.On("http://xn--bcher-kva.test/echo", Echo());
  const struct {
    const char* what;
    std::string lines;
    const char* url;
  } cases[] = {
      {"a domain cookie that a response replaced", Line(".example.test", "/", "sid", "old"),
       "http://www.example.test/"},
      {"sub-domains",
       Line("example.test", "/", "exact", "yes") + Line(".www.example.test", "/", "below", "yes"),
       "http://www.example.test/"},
      {"a header line after a line for a later host",
       Line(".example.test", "/", "order", "line") +
           "Set-Cookie: order=header; Domain=example.test; Path=/\n",
       "http://other.test/"},
      {"a name in Unicode", Line("xn--bcher-kva.test", "/", "idn", "yes"),
       "http://b\u00fccher.test/echo"},
  };
  for (const auto& [what, lines, url] : cases) {
    SCOPED_TRACE(what);
    ExpectSentAsByLibcurl(lines, url);
  }
}

// libcurl reads the file a line at a time into a buffer of this size, its terminating zero
// included.
constexpr size_t kLibcurlLineBuffer = 5000;
// Longer than the buffer, and yet short enough for libcurl to send such a cookie.
constexpr size_t kLongLine = 6000;
// libcurl writes the head of a request that carries a cookie this long without the end of its
// Cookie line, so the server waits for the rest of the head.
constexpr size_t kOverlongLine = 8200;

TEST_P(CookieFileTest, TakesTheLinesThatLibcurlTakes) {
  server.On("/echo", Echo());
  const std::string echo = UrlAs("localhost", "/echo");
  const std::string named = Line("localhost", "/", "lh", "yes");
  const std::string next = Line("localhost", "/", "next", "yes");
  std::string zero = Line("localhost", "/", "zero", "before");
  zero.back() = '\0';  // In place of the line's end.
  zero += "after\n";
  const struct {
    const char* what;
    std::string lines;
  } cases[] = {
      {"a line that fills the buffer", LineOfSize(kLibcurlLineBuffer - 1, "fills", "\n") + named},
      {"a line a byte longer", LineOfSize(kLibcurlLineBuffer, "over", "\n") + named},
      {"CR LF that fills it", LineOfSize(kLibcurlLineBuffer - 1, "fills", "\r\n") + named},
      {"CR LF a byte longer", LineOfSize(kLibcurlLineBuffer, "over", "\r\n") + named},
      {"a last line without an end that fills it",
       named + LineOfSize(kLibcurlLineBuffer - 2, "fills", "")},
      {"a last line without an end a byte longer",
       named + LineOfSize(kLibcurlLineBuffer - 1, "over", "")},
      {"a zero byte inside a line", named + zero + next},
      {"a zero byte in a last line without an end", named + zero.substr(0, zero.size() - 1)},
      {"a zero byte that begins a line", named + std::string(1, '\0') + "\n" + next},
      {"a line longer than the buffer", LineOfSize(kLongLine, "over", "\n") + named},
  };
  for (const auto& [what, lines] : cases) {
    SCOPED_TRACE(what);
    ExpectSentAsByLibcurl(lines, echo);
  }

  // Where a long line goes, this one would leave the read waiting for ever.
  if (HasFailure()) return;
  ExpectSentAsByLibcurl(LineOfSize(kOverlongLine, "over", "\n") + named, echo);
}

// The retry asks again where the refusal came from, as a new transfer that reads the file anew.
TEST_P(CookieFileTest, SendsTheCookiesOfTheHostThatAskedForALogin) {
  const YXFClientId client = netrova->AddClient(nullptr, nullptr, 0);
  netrova->UseBasicAuthentication(client, true);
  netrova->SetBasicAuthentication("localhost", "Room", "reader", "open sesame");
  const std::string asking = UrlAs("localhost", "/basic");
  server.On("/basic", Protect({kBasicChallenge}, kBasicAnswer, Echo()));
  const std::string url = server.On("/redir", Redirect(asking));
  WriteJar(Line("127.0.0.1", "/", "numeric", "yes") + Line("localhost", "/", "session", "abc"));

  std::vector<std::string> expected = SentByLibcurl(url);
  for (const std::string& each : SentByLibcurl(asking, "reader:open sesame")) {
    expected.push_back(each);
  }
  const client::File file = Open(url);
  netrova->AttachClient(file.Handle(), client, nullptr);
  const size_t first = server.Requests().size();
  EXPECT_EQ(ReadAll(file), Complete(""));
  EXPECT_EQ(SentSince(first), expected);
  EXPECT_EQ(expected.size(), 3U);
  netrova->DeleteClient(client);
}

// The service opens the file itself, and needs no other name for it.
TEST_P(CookieFileTest, SendsTheCookiesOfTheFileWithoutProc) {
  ChildProcess listing(WithoutDescriptorNames({"ls", "-A", "/proc/self/fd"}));
  EXPECT_EQ(listing.Wait(), 0) << listing.Errors();
  EXPECT_EQ(listing.Output(), "");

  WriteJar(Line("localhost", "/", "lh", "yes"));
  server.On("/echo", Echo());
  const std::string echo = UrlAs("localhost", "/echo");
  const std::vector<std::string> expected = SentByLibcurl(echo);
  EXPECT_THAT(expected, testing::ElementsAre("/echo lh=yes"));
  const size_t first = server.Requests().size();
  Command arguments = {echo};
  if (reading == Reading::Async) arguments.insert(arguments.begin(), "--async");
  ChildProcess program(WithoutDescriptorNames(BuiltProgram("netrova-host", arguments)));
  EXPECT_EQ(program.Wait(), 0) << program.Errors();
  EXPECT_EQ(SentSince(first), expected);
}

// Opening a FIFO would hold the viewer until another program opens it for writing.
TEST_P(CookieFileTest, SendsNoCookieOfAFileThatIsNoRegularFile) {
  std::filesystem::remove(jar);
  ASSERT_EQ(mkfifo(jar.c_str(), S_IRUSR | S_IWUSR), 0);
  const FifoWriter writer(jar);
  const std::string echo = server.On("/echo", Echo());
  EXPECT_THAT(SentByModule(echo), testing::ElementsAre("/echo "));
  EXPECT_EQ(writer.Rescues(), 0);
}

}  // namespace
