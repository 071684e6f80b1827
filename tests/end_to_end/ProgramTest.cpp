// netrova-host, as a person or a script runs it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <termios.h>

#include <filesystem>

#include "support/HostTest.h"
#include "support/peers/Apache.h"
#include "support/peers/ScriptedServer.h"

namespace {

using namespace peers;
using namespace std::chrono_literals;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

struct Ending {
  // An empty status equals no number, so a run for which Wait gives none fails the comparisons
  // below.
  std::optional<int> status;
  std::string output;
  std::string errors;
};

Ending RunHost(const Command& arguments, const ChildOptions& options = {}) {
  ChildProcess program(BuiltProgram("netrova-host", arguments), options);
  const std::optional<int> status = program.Wait();
  return {status, program.Output(), program.Errors()};
}

// Runs the program, which must succeed without a word, and answers its output.
std::string OutputOf(const Command& arguments) {
  // Both checks let the helper go on after a failure, so the caller's comparison of the output is
  // reported too.
  const Ending ending = RunHost(arguments);
  EXPECT_EQ(ending.status, 0);
  EXPECT_EQ(ending.errors, "");
  return ending.output;
}

void ExpectComplaint(const Ending& ending, int status, const std::string& reason) {
  EXPECT_EQ(ending.status, status) << reason;
  // The pattern has to match the whole text and admits a line break at its end alone, so a second
  // message or a stray progress line fails here too.
  EXPECT_THAT(ending.errors,
              AllOf(testing::MatchesRegex("netrova-host: [^\n]+\n"), HasSubstr(reason)));
}

// A pseudo-terminal, whose `device` is for the program.
class Terminal {
 public:
  bool Echoes() const {
    termios settings = {};
    // If this call fails, the zeroed settings answer that there is no echo, so a test that expects
    // echo fails instead of passing by chance.
    tcgetattr(device.Get(), &settings);
    return (settings.c_lflag & ECHO) != 0;
  }

  void Type(std::string_view keys) const {
    EXPECT_GT(write(keyboardAndScreen.Get(), keys.data(), keys.size()), 0);
  }

  // Whether the text is on the screen, or comes there.
  bool Shows(const std::string& text) {
    return Eventually([&] {
      // The descriptor does not block, so the loop drains what has come so far and ends at the
      // first read without a byte. The text gathers in `screen` across calls; a later call still
      // finds what an earlier one has read.
      for (char c = 0; read(keyboardAndScreen.Get(), &c, 1) == 1;) screen += c;
      return screen.find(text) != std::string::npos;
    });
  }

  // O_NOCTTY keeps the terminal from becoming the controlling one of the test itself. This member
  // stands before `device`, because OpenDevice already uses it while the object is being built.
  const Descriptor keyboardAndScreen{Require(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK), "pty")};
  // Held open for the life of the object: on Linux, reading the other side fails once the last
  // descriptor of the device is closed, and the tests look at the screen after the program has
  // ended.
  const Descriptor device{OpenDevice()};
  std::string screen;

 private:
  int OpenDevice() const {
    // The device cannot be opened until it is unlocked, so this comes first.
    Require(unlockpt(keyboardAndScreen.Get()), "unlockpt");
    return Require(open(ptsname(keyboardAndScreen.Get()), O_RDWR | O_NOCTTY), "pty");
  }
};

constexpr const char* kReadersAnswer = "Basic cmVhZGVyOm9wZW4gc2VzYW1l";  // reader:open sesame

// The URL with another name for its host.
std::string OnHost(std::string url, std::string_view host) {
  const size_t start = url.find("//") + 2;
  return url.replace(start, url.find(':', start) - start, host);
}

class ProgramTest : public HostTest {
 protected:
  ScriptedServer server;
};

TEST_F(ProgramTest, WritesTheBodyToStandardOutputOrToAFile) {
  const std::string document = Pattern(200'000);
  const std::string url = server.Serve(Answer(200, document));
  // Compared inside EXPECT_TRUE, so that a failure does not print 200,000 bytes.
  EXPECT_TRUE(OutputOf({url}) == document);
  // 200,000 is no multiple of 777: 257 full pieces leave 311 bytes, so a last piece that is not
  // full is covered as well.
  EXPECT_TRUE(OutputOf({"--async", "--chunk", "777", url}) == document);

  const std::string copy = folder / "copy";
  EXPECT_EQ(OutputOf({"-o", copy, url}), "");
  EXPECT_TRUE(OutputOf({"file://" + copy}) == document);
  // The file still holds the 200,000 bytes from above. A successful answer without a body has to
  // empty it, unlike a failed connection, which must leave an earlier file as it was.
  EXPECT_EQ(OutputOf({"-o", copy, server.Serve(Answer(200))}), "");
  EXPECT_EQ(ReadFile(copy), "");
}

TEST_F(ProgramTest, SendsFilesVerbsHeadersAndCookies) {
  const std::string url = server.Serve(Echo());
  const std::string body = Pattern(1'500'000);
  const std::string file = WriteFile("body", body);

  // The verb is given in small letters and has to arrive in capitals.
  EXPECT_TRUE(OutputOf({"--async", "-T", file, "-X", "put", url}) == body);
  EXPECT_EQ(server.LastRequest().verb, "PUT");
  // Without -X, a body from -d goes out as POST. The header "Two:2" is given without a space and
  // arrives with one.
  EXPECT_TRUE(OutputOf({"-d", file, "-H", "One: é", "-H", "Two:2", "-b", "a=1", url}) == body);
  EXPECT_THAT(
      server.LastRequest().head,
      AllOf(HasSubstr("POST /"), HasSubstr("\nOne: é\r\nTwo: 2\r"), HasSubstr("\nCookie: a=1\r")));
  EXPECT_EQ(OutputOf({"-X", "DELETE", url}), "");
  EXPECT_EQ(server.LastRequest().verb, "DELETE");
  EXPECT_THAT(RunHost({"-H", "One: 1", url}).errors, HasSubstr("no extra headers with GET"));
}

TEST_F(ProgramTest, LogsInAndOffersARefusedLoginOnlyOnce) {
  const Apache apache;
  setenv("ZOLV_INSTALL_DIR", apache.TrustingFolder().c_str(), true);
  for (const char* path : {"/basic/a", "/digest/a"}) {
    apache.Publish(path, "secret");
    EXPECT_EQ(OutputOf({"-u", "reader:open sesame", apache.SecureUrl(path)}), "secret");
  }
  // No Basic login has the value "nothing", so this server refuses whatever it is offered.
  const std::string url = server.Serve(Protect({"Basic realm=r"}, "nothing", Echo()));
  ExpectComplaint(RunHost({"-u", "reader:wrong", url}), 1, "401");
  // One request draws the challenge and one carries the login. A third would mean that the refused
  // login was offered again.
  EXPECT_EQ(server.Requests().size(), 2U);
}

TEST_F(ProgramTest, AsksForAPasswordWithoutEchoNamingTheServer) {
  const std::string url =
      server.Serve(Protect({"Basic realm=r"}, kReadersAnswer, Answer(200, "granted")));
  Terminal terminal;
  const int device = terminal.device.Get();
  ChildProcess program(BuiltProgram("netrova-host", {"-u", "reader", url}),
                       {device, device, device});
  // The keys must wait for the prompt. Typed earlier, they would be echoed by the terminal, and
  // the check for "sesame" would fail.
  ASSERT_TRUE(
      terminal.Shows("Password for reader at http://" + server.Address().Authority() + ": "));
  terminal.Type("open sesame\n");
  EXPECT_EQ(program.Wait(), 0);
  // This also reads the rest of the screen, so the next check covers what was written after the
  // password was typed.
  EXPECT_TRUE(terminal.Shows("granted"));
  EXPECT_THAT(terminal.screen, Not(HasSubstr("sesame")));
  EXPECT_TRUE(terminal.Echoes());
}

// As a login typed for one server, the login of -u goes to the URL's own scheme, host and port
// alone, wherever a redirect leads: elsewhere the read ends with the 401 that asked.
TEST_F(ProgramTest, GivesItsLoginOnlyToTheUrlsOwnServer) {
  const std::string granting =
      server.Serve(Protect({"Basic realm=r"}, kReadersAnswer, Answer(200, "granted")));
  EXPECT_EQ(OutputOf({"-u", "reader:open sesame", server.Serve(Redirect(granting))}), "granted");
  EXPECT_EQ(server.LastRequest().Header("Authorization"), kReadersAnswer);

  ScriptedServer other;
  const Headers challenge = {"WWW-Authenticate: Basic realm=r"};
  const std::string own = server.Serve(Answer(200));
  // `asking` is the server that has to receive the redirected request. In the first two cases it
  // is the own server reached by another host name, so a login sent there would be seen. In the
  // last case the 401 itself points to the own server, which must not earn the other port the
  // login.
  const struct {
    const char* what;
    ScriptedServer& asking;
    std::string url;
  } elsewhere[] = {
      {"another host name", server, OnHost(server.Serve(Answer(401, "", challenge)), "localhost")},
      {"another host name, by a URL too long for the redirect list", server,
       OnHost(server.On("/" + std::string(600, 'x'), Answer(401, "", challenge)), "localhost")},
      {"another port", other, other.Serve(Answer(401, "", challenge))},
      {"another port that names the own server", other,
       other.Serve(Answer(401, "", {challenge[0], "Location: " + own}))},
  };
  for (const auto& [what, asking, url] : elsewhere) {
    ExpectComplaint(RunHost({"-u", "reader:open sesame", server.Serve(Redirect(url))}), 1,
                    "status 401");
    EXPECT_EQ(asking.LastRequest().Header("Authorization"), "") << what;
  }
}

TEST_F(ProgramTest, DescribesTheAnswerWithoutPasswordsOrControlCharacters) {
  // The media type holds a raw escape byte. It has to be printed as a backslash and three digits,
  // so that a server cannot steer the terminal of the person who reads the description.
  server.On("/last", Answer(200, "body", {"Content-Type: text/\033[2Jplain"}));
  const std::string authority = server.Address().Authority();
  const Ending ending =
      RunHost({"-v", server.Serve(Redirect("http://me:secret@" + authority + "/last"))});
  EXPECT_EQ(ending.output, "body");
  EXPECT_EQ(ending.errors, "Redirect: http://me:***@" + authority +
                               "/last\nStatus: 200\nMedia type: text/\\033[2Jplain\n");
}

TEST_F(ProgramTest, ShowsTheProgressOfALongTransferOnATerminalOnly) {
  const std::string url = server.Serve(After(1200ms, Generate(3'000'000)));
  Terminal terminal;
  ChildProcess watched(BuiltProgram("netrova-host", {url}), {.errors = terminal.device.Get()});
  // This run has no terminal for its errors, and OutputOf demands that they stay empty. It
  // overlaps with the watched run, so the delay of the answer is not waited for twice.
  EXPECT_EQ(OutputOf({url}).size(), 3'000'000U);
  EXPECT_EQ(watched.Wait(), 0);
  EXPECT_TRUE(terminal.Shows("\n"));
  // The 3,000,000 bytes appear as 3.0 MB, in decimal units. The gap before a unit may be one or
  // two characters, and the terminal turns the line feed into "\r\n".
  EXPECT_THAT(terminal.screen, ContainsRegex("3\\.0.{1,2}MB +[0-9.]+.{1,2}[kM]B/s\r\n"));
}

TEST_F(ProgramTest, SaysInOneLineWhyItFailed) {
  const std::string good = server.Serve(Answer(200, "body"));
  // Nine bytes are promised and three arrive, so the end of the connection cannot pass for the end
  // of the body.
  const std::string cut = server.Serve(SendAndHangUp(Head(200, {"Content-Length: 9"}) + "cut"));
  // Its folder does not exist either, so the path serves for a file that cannot be read and for
  // one that cannot be created.
  const std::string missing = folder / "missing" / "file";
  const std::pair<Command, const char*> cases[] = {
      {{server.Serve(Answer(400))}, "status 400"},
      {{cut}, "transfer failed"},
      {{"--async", cut}, "transfer failed"},
      {{"ftp://localhost/"}, "must begin with"},
      {{"http:///path"}, "malformed"},
      {{"file://" + missing}, "does not exist"},
      {{"-T", missing, good}, "cannot read"},
      {{"-T", folder, good}, "cannot read"},
      {{"-o", missing, good}, "cannot write"},
      {{"-o", "/dev/full", good}, "No space left"},
  };
  // Status 1 stands for a request that failed; wrong usage ends with 2. /dev/full opens without
  // trouble and fails when it is written to, so that case reaches a later step than the missing
  // folder does.
  for (const auto& [arguments, reason] : cases) ExpectComplaint(RunHost(arguments), 1, reason);
}

// A link in a document may say "http:", and what follows it is a path, not a local file's URL.
TEST_F(ProgramTest, OpensNoLocalFileThroughAPathThatLooksLikeAScheme) {
  const std::string secret = WriteFile("secret.txt", "secret");
  for (const std::string& url : {"http:file://" + secret, "https:file://" + secret,
                                 "http:file:" + secret, "HTTP:file://" + secret}) {
    const Ending ending = RunHost({url});
    EXPECT_EQ(ending.output, "") << url;
    ExpectComplaint(ending, 1, "must begin with");
  }
  // The same file opens by its proper URL, so the refusals above are due to the form of the URL
  // and not to the file.
  EXPECT_EQ(OutputOf({"file://" + secret}), "secret");
}

TEST_F(ProgramTest, KeepsAnEarlierFileWhenNothingArrives) {
  const Port closed;
  const std::string earlier = WriteFile("earlier", "precious");
  // The output file may not be emptied before something has arrived, or a server that is down
  // would cost the user the earlier copy.
  ExpectComplaint(RunHost({"-o", earlier, closed.Url()}), 1, "no answer");
  EXPECT_EQ(ReadFile(earlier), "precious");
}

TEST_F(ProgramTest, StopsAtAClosedPipe) {
  int ends[2];
  Require(pipe(ends), "pipe");
  // With the reading end closed before the program starts, its first write already fails. The
  // expected message and status 1 also mean that the program must outlive SIGPIPE, whose default
  // action would end it without a word.
  close(ends[0]);
  const Descriptor writingEnd(ends[1]);
  // The answer has no end, so the run finishes only if the failed write stops the transfer.
  const std::string endless = server.Serve(SendForEver(Head(200), Pattern(10'000)));
  ExpectComplaint(RunHost({endless}, {.output = writingEnd.Get()}), 1, "Broken pipe");
}

TEST_F(ProgramTest, RefusesBadUsageBeforeItSendsAnything) {
  const std::string url = server.Serve(Echo());
  const std::string file = WriteFile("body", "body");
  const std::pair<Command, const char*> cases[] = {
      {{}, "one URL"},
      {{url, url}, "one URL"},
      {{"--unknown", url}, "--unknown"},
      {{"--chunk", "0", url}, "--chunk"},
      {{"-T", file, "-d", file, url}, "not both"},
      {{"-X", "PATCH", "-d", file, url}, "no other verb"},
      {{"-X", "PUTAWAY", url}, "sent as PUT"},
      {{"-X", "TWO WORDS", url}, "HTTP verb"},
      {{"-H", "no colon", url}, "Name: value"},
      {{"-b", "a=1\nSmuggled: 1", url}, "line break"},
  };
  for (const auto& [arguments, reason] : cases) ExpectComplaint(RunHost(arguments), 2, reason);
  // Checked after all the cases: a complaint that came only after connecting would show here.
  EXPECT_EQ(server.ConnectionCount(), 0U);
  EXPECT_THAT(OutputOf({"--help"}), HasSubstr("--async"));
}

}  // namespace
