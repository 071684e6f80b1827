// Basic and Digest logins, from the store and by callback.
#include <glib.h>

#include "end_to_end/Libcurl.h"
#include "end_to_end/NetworkTest.h"
#include "host/client/HostHeap.h"
#include "support/Faults.h"
#include "support/peers/Digest.h"
#include "zolvane/view.h"

namespace {

using namespace peers;
using testing::ElementsAre;
using testing::Not;

constexpr const char* kBasicChallenge = R"(Basic realm="Reading room")";
constexpr const char* kDigestChallenge = R"(Digest realm="Reading room", nonce="1", qop="auth")";
// What a client sends for Apache::kUser and Apache::kPassword, the login that the fixture's
// callback gives unless a test changes it.
constexpr const char* kBasicAnswer = "Basic cmVhZGVyOm9wZW4gc2VzYW1l";

std::string BasicAnswer(const std::string& user, const std::string& password) {
  const std::string login = user + ":" + password;
  // GLib allocates the encoded text, so it is freed with g_free once the return value has copied
  // it.
  const std::unique_ptr<gchar, decltype(&g_free)> encoded(
      g_base64_encode(reinterpret_cast<const guchar*>(login.data()), login.size()), g_free);
  return std::string("Basic ") + encoded.get();
}

std::string OnHost(std::string url, std::string_view host) {
  const size_t start = url.find("//") + 2;
  return url.replace(start, url.find(':', start) - start, host);
}

// Refuses the first request with a Basic challenge, and echoes every later one.
Script RefusingOnce() {
  // An atomic_flag cannot be copied, so the script holds it by a shared pointer, and copies of the
  // script share the one refusal. test_and_set returns the earlier state, which is false for the
  // first request alone.
  return [refused = std::make_shared<std::atomic_flag>()](const Request& request,
                                                          Connection& connection) {
    const bool again = refused->test_and_set();
    const Headers challenge = {std::string("WWW-Authenticate: ") + kBasicChallenge};
    (again ? Echo() : Answer(401, "refused", challenge))(request, connection);
  };
}

// The callback finds its test through the value given to AttachClient, so a file asks for a login
// here only if it went through Attached; a plain Fetch has no client and prompts nobody. One
// callback serves both schemes, and `prompts` holds the questions of both in the order in which
// they came.
class LoginTest : public EachWayTest {
 protected:
  LoginTest() {
    netrova->SetBasicAuthenticationCB(clientId, Prompt);
    netrova->SetDigestAuthenticationCB(clientId, Prompt);
    SwitchOn(true, true);
  }
  ~LoginTest() override { netrova->DeleteClient(clientId); }

  void SwitchOn(bool basic, bool digest) {
    netrova->UseBasicAuthentication(clientId, basic);
    netrova->UseDigestAuthentication(clientId, digest);
  }

  // Takes the file over and gives it back, so that an Open can be wrapped in one expression.
  client::File Attached(client::File file) {
    netrova->AttachClient(file.Handle(), clientId, this);
    return file;
  }

  Outcome FetchAsClient(const std::string& url) { return ReadAll(Attached(Open(url))); }

  // Without kBasicAnswer the server sends status 401 and the body "refused", which the tests
  // expect wherever no login goes out.
  std::string ProtectedUrl() {
    return server.Serve(Protect({kBasicChallenge}, kBasicAnswer, Answer(200, "secret")));
  }

  // Only a synchronous POST offers a login before it is asked.
  void PostUnchallenged(const std::string& url) {
    // The POST has no body, so the echo of it is empty and the read ends with no bytes and no
    // error.
    char reply[1];
    EXPECT_EQ(Attached(Open(url, "POST")).Read(reply), client::ReadResult());
  }

  // The callback gives this user these passwords in turn, and then declines.
  std::string user = Apache::kUser;
  std::vector<std::string> passwords = {Apache::kPassword};
  // One line for each call: host, realm, and the two counts that the callback is given. The first
  // question for a file reads "1, 0" at its end, and the next one, after a wrong password, "2, 1".
  std::vector<std::string> prompts;
  // Runs while the prompt is open, after it was recorded and before a login is given, so that a
  // test can act in the middle of the callback.
  std::function<void()> duringPrompt = [] {};
  const YXFClientId clientId = netrova->AddClient(nullptr, nullptr, 0);

 private:
  static ZSBool Prompt(const char* host, const char* realm, char** user, char** password,
                       int32_t refusals, int32_t earlier, void* value) {
    auto& test = *static_cast<LoginTest*>(value);
    // Taken before anything else can happen, since duringPrompt may run the main loop and let
    // another prompt add its own line. The number of prompts so far picks the password, so a test
    // that clears `prompts` also starts again at the first password.
    const size_t turn = test.prompts.size();
    test.prompts.push_back(
        (testing::Message() << host << ", " << realm << ", " << refusals << ", " << earlier)
            .GetString());
    test.duringPrompt();
    // Once the passwords have run out the callback declines and leaves both texts unset.
    if (turn >= test.passwords.size()) return false;
    *user = client::GiveText(test.user);
    *password = client::GiveText(test.passwords[turn]);
    return true;
  }
};
READ_BOTH_WAYS(LoginTest);

// A fixture of its own, so that the wider choice of ways to read applies to this one test and not
// to all the login tests.
class LoginEveryWayTest : public LoginTest {};
READ_EVERY_WAY(LoginEveryWayTest);

TEST_P(LoginEveryWayTest, AsksUntilTheServerAcceptsAndThenRemembers) {
  for (const std::string scheme : {"/basic/", "/digest/"}) {
    SCOPED_TRACE(scheme);
    // Forgets the login of the round before, which was given for the same server and realm and
    // would answer this scheme without a prompt.
    netrova->ClearAllAuthentication(0);
    prompts.clear();
    passwords = {"wrong", Apache::kPassword};
    EXPECT_EQ(FetchAsClient(Apache().Publish(scheme + "a", "first")), Complete("first"));
    EXPECT_EQ(FetchAsClient(Apache().Publish(scheme + "b", "second")), Complete("second"));
    // Both lines come from the first document: the wrong password is refused, and the second
    // prompt tells of two refusals. The second document adds no line, since the accepted login is
    // remembered.
    EXPECT_THAT(prompts,
                ElementsAre("127.0.0.1, Reading room, 1, 0", "127.0.0.1, Reading room, 2, 1"));
  }
}

TEST_P(LoginTest, AStoredLoginServesItsHostOnEverySchemeAndPortAndUploadsToo) {
  // Stored under both names because the secure URLs name the host localhost and the plain ones
  // 127.0.0.1. The logins are stored for Basic and yet answer the Digest folder too.
  for (const char* host : {"127.0.0.1", "localhost"}) {
    netrova->SetBasicAuthentication(host, Apache::kRealm, Apache::kUser, Apache::kPassword);
  }
  const std::string document = Pattern(100 * kKiB);
  for (const char* path : {"/digest/a.pdf", "/basic/a.pdf"}) {
    EXPECT_EQ(ReadAll(Attached(OpenToSend(Apache().Url(path), "PUT", document))).status, 201);
    EXPECT_EQ(FetchAsClient(Apache().Url(path)), Complete(document)) << path;
    EXPECT_EQ(FetchAsClient(Apache().SecureUrl(path)), Complete(document)) << path;
  }
  EXPECT_EQ(FetchAsClient(ProtectedUrl()), Complete("secret"));
  EXPECT_THAT(prompts, ElementsAre());
}

TEST_P(LoginTest, AGivenLoginGoesOnlyToTheSchemeHostAndPortThatAskedForIt) {
  Apache().Publish("/basic/a", "secret");
  ScriptedServer other;
  const std::string asking = ProtectedUrl();
  // The host localhost over https, the scripted server under two names, and a second scripted
  // server. All use the same realm, so the realm alone must not let a login pass from one to
  // another.
  const std::string urls[] = {Apache().SecureUrl("/basic/a"), OnHost(asking, "localhost"), asking,
                              other.Serve(Protect({kBasicChallenge}, kBasicAnswer, Echo()))};
  passwords.assign(std::size(urls), Apache::kPassword);
  // The first round prompts once for each URL, and the second must do without, which leaves four
  // lines in all.
  for (int round = 0; round < 2; ++round) {
    for (const std::string& url : urls) EXPECT_EQ(FetchAsClient(url).status, 200) << url;
  }
  EXPECT_THAT(prompts,
              ElementsAre("localhost, Reading room, 1, 0", "localhost, Reading room, 1, 0",
                          "127.0.0.1, Reading room, 1, 0", "127.0.0.1, Reading room, 1, 0"));
}

TEST_P(LoginTest, ALoginForDigestNeverGoesOutAsBasic) {
  // An answer that begins with "Digest " is enough here, as the test is about the scheme and not
  // about the hash.
  const std::string digest =
      server.Serve(Protect({kDigestChallenge}, "Digest ", Answer(200, "digested")));
  const std::string basic = ProtectedUrl();
  const struct {
    const char* given;
    std::function<void()> give;
  } cases[] = {{"to the callback", [&] { EXPECT_EQ(FetchAsClient(digest), Complete("digested")); }},
               {"to the store", [&] {
                  netrova->SetDigestAuthentication("127.0.0.1", Apache::kRealm, Apache::kUser,
                                                   Apache::kPassword);
                  // Without a password the callback declines when the Basic challenge asks. In the
                  // other case the single password is used up by the Digest login, so there too
                  // the question to come is declined.
                  passwords.clear();
                }}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.given);
    netrova->ClearAllAuthentication(0);
    prompts.clear();
    passwords = {Apache::kPassword};
    each.give();
    const size_t promptsBefore = prompts.size();
    EXPECT_EQ(FetchAsClient(basic), Complete("refused", 401));
    // The callback is asked anew, which shows that the Digest login was not tried for Basic.
    EXPECT_EQ(prompts.size(), promptsBefore + 1);
  }
  for (const Request& request : server.Requests()) {
    EXPECT_THAT(request.Header("Authorization"), Not(testing::StartsWith("Basic")));
  }
}

TEST_P(LoginTest, TheRetryGoesToWhereTheLoginWasAskedFor) {
  ScriptedServer other;
  const std::string asking =
      OnHost(other.Serve(Protect({kBasicChallenge}, kBasicAnswer, Echo())), "localhost");
  const std::string first = server.Serve(Redirect(asking));
  const client::File file = Attached(Open(first));
  EXPECT_EQ(ReadAll(file), Complete(""));
  EXPECT_THAT(file.Urls(), ElementsAre(first, asking));
  EXPECT_THAT(prompts, ElementsAre("localhost, Reading room, 1, 0"));
  // The redirecting server sees the first request alone. The other one sees two: the request that
  // was refused and the retry, which goes there directly.
  EXPECT_EQ(server.Requests().size(), 1U);
  EXPECT_EQ(other.Requests().size(), 2U);
}

// The redirect that libcurl followed has set the verb and whether the body goes.
TEST_P(LoginTest, ARetryAfterARedirectRepeatsTheRequestThatWasRefused) {
  ScriptedServer other;
  const std::string basic = other.Serve(Protect({kBasicChallenge}, kBasicAnswer, Echo()));
  // An answer to auth-int hashes the body that goes with it.
  const std::string digest = other.Serve(ProtectByDigest(
      {R"(Digest realm="r", nonce="1", qop="auth-int")"}, Apache::kPassword, Echo()));
  // `arrives` is the verb, a space and the body of the request behind the redirect. A 303 turns
  // POST and PUT into a GET without a body, while a DELETE or PATCH keeps its verb, and a 307 or
  // 308 keeps the body as well. `asking` is a reference, so that its address can tell further down
  // which of the two scripts asked.
  const struct {
    const char* verb;
    int status;
    const std::string& asking;
    std::string arrives;
  } cases[] = {{"POST", 303, basic, "GET "},        {"PUT", 303, basic, "GET "},
               {"POST", 307, basic, "POST a body"}, {"PUT", 301, basic, "PUT a body"},
               {"DELETE", 301, basic, "DELETE "},   {"PATCH", 302, basic, "PATCH "},
               {"DELETE", 303, digest, "DELETE "},  {"DELETE", 308, basic, "DELETE a body"},
               {"PATCH", 303, basic, "PATCH "}};
  // One for the Basic realm and one for the Digest realm. Later cases meet the same server and
  // realms again and use the remembered logins, hence two prompts in the end.
  passwords.assign(2, Apache::kPassword);
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::Message() << each.verb << " " << each.status);
    const std::string url = server.Serve(Redirect(each.asking, each.status));
    SendThroughLibcurl(url, each.verb, "a body");
    // libcurl has no login and stops at the refusal, so its last request is the one that the
    // module's retry has to repeat.
    const Request byLibcurl = other.LastRequest();
    EXPECT_EQ(byLibcurl.verb + " " + byLibcurl.body, each.arrives);

    EXPECT_EQ(ReadAll(Attached(OpenToSend(url, each.verb, "a body"))).status, 200);
    const Request retry = other.LastRequest();
    EXPECT_EQ(retry.verb + " " + retry.body, each.arrives);
    EXPECT_TRUE(&each.asking == &basic ? retry.Header("Authorization") == kBasicAnswer
                                       : IsRightDigest(retry, Apache::kPassword));
  }
  EXPECT_EQ(prompts.size(), 2U);
}

// As on libcurl's own redirects, the caller's login and cookie go to the scheme, host and port
// that the file was opened for alone; elsewhere the login that the callback gives goes out.
TEST_P(LoginTest, TheCallersLoginAndCookieGoOnlyWhereTheFileWasOpenedFor) {
  ScriptedServer other;
  const struct {
    const char* name;
    const char* value;
  } given[] = {{"Authorization", "Bearer TOKEN-FOR-A"}, {"Cookie", "sessA=SECRET-A"}};
  std::vector<std::string> entries;
  for (const auto& [name, value] : given) entries.push_back(std::string(name) + ": " + value);
  const struct {
    const char* what;
    int status;
    // A reference, because in the last case the server that asks is the fixture's own, which also
    // sends the redirect.
    ScriptedServer& asking;
    const char* askingHost;
    bool carriesThem;
  } cases[] = {{"307 to another host and port", 307, other, "127.0.0.1", false},
               {"303 to another port", 303, other, "localhost", false},
               {"307 to the same server", 307, server, "localhost", true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    netrova->ClearAllAuthentication(0);
    prompts.clear();
    // Called once for libcurl and once for the module, because RefusingOnce refuses a single
    // request and a script used by the first would let the second through unasked. The file is
    // opened on localhost at the port of `server`, so only the last case stays with the scheme,
    // host and port it began with.
    const auto redirecting = [&] {
      const std::string asking = OnHost(each.asking.Serve(RefusingOnce()), each.askingHost);
      return OnHost(server.Serve(Redirect(asking, each.status)), "localhost");
    };
    SendThroughLibcurl(redirecting(), "POST", "a body", entries);
    const Request byLibcurl = each.asking.LastRequest();
    for (const auto& [name, value] : given) {
      EXPECT_EQ(byLibcurl.Header(name), each.carriesThem ? value : "") << name;
    }

    const client::File file = Attached(OpenToSend(redirecting(), "POST", "a body"));
    for (const auto& [name, value] : given) EXPECT_TRUE(file.AddHeader(name, value));
    EXPECT_EQ(ReadAll(file).status, 200);
    const std::vector<Request> requests = each.asking.Requests();
    // The module's last two requests at the asking server: the one that followed the redirect and
    // the one after the prompt.
    const Request& refused = requests.end()[-2];
    const Request& retry = requests.back();
    EXPECT_EQ(refused.Header("Authorization"), byLibcurl.Header("Authorization"));
    // At home the caller's own header stays in place even on the retry, although the callback was
    // asked and gave a login. Elsewhere that header is gone, and the login from the callback takes
    // its place.
    EXPECT_EQ(retry.Header("Authorization"), each.carriesThem ? given[0].value : kBasicAnswer);
    EXPECT_EQ(refused.Header("Cookie"), byLibcurl.Header("Cookie"));
    EXPECT_EQ(retry.Header("Cookie"), byLibcurl.Header("Cookie"));
    EXPECT_EQ(prompts.size(), 1U);
  }
}

// libcurl takes "Name;" for an empty line of that name, and so for a login of the caller's own:
// elsewhere it would keep the callback's login from going out.
TEST_P(LoginTest, ACallersEmptyLoginOrCookieLineStaysWithTheFilesOwnServer) {
  ScriptedServer other;
  const std::string basic = other.Serve(Protect({kBasicChallenge}, kBasicAnswer, Echo()));
  const std::string digest =
      other.Serve(ProtectByDigest({kDigestChallenge}, Apache::kPassword, Echo()));
  const struct {
    const char* what;
    const char* name;
    const char* value;  // Null for a line given whole.
    const std::string& asking;
    const char* sentHome;
  } cases[] = {
      {"a login line", "Authorization;", nullptr, basic, "\r\nAuthorization:\r\n"},
      {"a login line given by name", "Authorization;", "", basic, ""},
      {"a login line before a Digest login", "Authorization;", nullptr, digest,
       "\r\nAuthorization:\r\n"},
      {"a cookie line", "Cookie;", nullptr, basic, "\r\nCookie:\r\n"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    netrova->ClearAllAuthentication(0);
    prompts.clear();
    passwords.assign(3, Apache::kPassword);
    const client::File file =
        Attached(OpenToSend(server.Serve(Redirect(each.asking, 307)), "POST", "a body"));
    // A null value passes the line whole to the call that takes several headers; otherwise the
    // name, with its semicolon, and the value go in separately.
    EXPECT_TRUE(each.value == nullptr ? netrova->AddMultRequestHeaders(file.Handle(), each.name)
                                      : file.AddHeader(each.name, each.value));
    // All cases share `other`, so the requests from this count on are those of the present case.
    const size_t earlier = other.Requests().size();
    EXPECT_EQ(ReadAll(file), Complete("a body"));

    EXPECT_THAT(server.LastRequest().head, testing::HasSubstr(each.sentHome));
    const std::vector<Request> asked = other.Requests();
    // The refused request and at least one retry. It must hold before the elements are looked at
    // below.
    ASSERT_GE(asked.size(), earlier + 2);
    EXPECT_THAT(asked[earlier].head, Not(testing::ContainsRegex("\n(Authorization|Cookie)")));
    // From the retry on, an Authorization line may appear, but not an empty one: the pattern has
    // the carriage return right after the colon. A Cookie line must not appear at all.
    for (size_t later = earlier + 1; later < asked.size(); ++later) {
      EXPECT_THAT(asked[later].head, Not(testing::ContainsRegex("\nCookie|\nAuthorization:\r")));
    }
    EXPECT_TRUE(&each.asking == &basic ? asked.back().Header("Authorization") == kBasicAnswer
                                       : IsRightDigest(asked.back(), Apache::kPassword));
    EXPECT_EQ(prompts.size(), 1U);
  }
}

TEST_P(LoginTest, AnUnknownSchemeEndsTheChallengeBeforeIt) {
  // The login is stored for the realm x. If the realm of the unknown scheme were taken for part of
  // the Basic challenge, the realm would be api, the stored login would not fit and the callback
  // would be asked.
  netrova->SetBasicAuthentication("127.0.0.1", "x", Apache::kUser, Apache::kPassword);
  const Headers challenges = {R"(Basic realm="x", Bearer realm="api")"};
  EXPECT_EQ(FetchAsClient(server.Serve(Protect(challenges, kBasicAnswer, Echo()))), Complete(""));
  EXPECT_THAT(prompts, ElementsAre());
}

TEST_P(LoginTest, ARetriedPostKeepsItsBodyAndHeaders) {
  const std::string url = server.Serve(Protect({kBasicChallenge}, kBasicAnswer, Echo()));
  const client::File file = Attached(OpenToSend(url, "POST", "a longer body"));
  file.AddHeader("Extra", "kept");
  // Reading at most two bytes at a time spreads the echoed body over several reads after the
  // retry.
  EXPECT_EQ(ReadAll(file, 2), Complete("a longer body"));
  EXPECT_EQ(server.LastRequest().Header("Extra"), "kept");
}

TEST_P(LoginTest, WithoutALoginTheRefusalIsDelivered) {
  passwords.clear();
  // Three ways to end without a login: a file without a client, a client whose schemes the server
  // does not offer, and a callback that declines. Only the last of them prompts, which the count
  // at the end confirms.
  EXPECT_EQ(Fetch(ProtectedUrl()), Complete("refused", 401));
  EXPECT_EQ(FetchAsClient(server.Serve(Protect({"NTLM"}, "NTLM", Echo()))),
            Complete("refused", 401));
  EXPECT_THAT(prompts, ElementsAre());
  EXPECT_EQ(ReadAll(Attached(Open(ProtectedUrl())), 2), Complete("refused", 401));
  EXPECT_EQ(prompts.size(), 1U);
}

TEST_P(LoginTest, HalfALoginDeclinesAndTheServiceFreesIt) {
  // Each callback returns true but leaves one of the two texts unset, so the service must look at
  // both and not trust the result alone. The text that was given is then the service's to free.
  const YXFLoginProc halves[] = {
      [](const char*, const char*, char** user, char**, int32_t, int32_t, void*) -> ZSBool {
        *user = client::GiveText(Apache::kUser);
        return true;
      },
      [](const char*, const char*, char**, char** password, int32_t, int32_t, void*) -> ZSBool {
        *password = client::GiveText(Apache::kPassword);
        return true;
      }};
  for (const YXFLoginProc half : halves) {
    netrova->SetBasicAuthenticationCB(clientId, half);
    EXPECT_EQ(FetchAsClient(ProtectedUrl()), Complete("refused", 401));
  }
}

TEST_P(LoginTest, GivesUpAtTheTenthRefusal) {
  // More passwords than can be used, so that the read ends because of the refusals and not because
  // the callback declines.
  passwords.assign(20, "wrong");
  EXPECT_EQ(FetchAsClient(ProtectedUrl()), (Outcome{401, "", kErrFileGeneral}));
  EXPECT_EQ(server.Requests().size(), 10U);
  // Giving up on one file leaves the service able to read the next.
  EXPECT_EQ(Fetch(server.Serve(Answer(200, "next"))), Complete("next"));
}

// The login that the tenth refusal meets is refused like those before it, so the next file of the
// server asks before it sends one.
TEST_P(LoginTest, TheLoginRefusedAtTheTenthRefusalIsForgotten) {
  const Script protections[] = {Protect({kBasicChallenge}, kBasicAnswer, Echo()),
                                ProtectByDigest({kDigestChallenge}, Apache::kPassword, Echo())};
  user = "bob";
  for (const Script& protect : protections) {
    passwords.assign(20, "wrong");
    prompts.clear();
    EXPECT_EQ(FetchAsClient(server.Serve(protect)).error, kErrFileGeneral);

    const size_t first = server.Requests().size();
    // Stays without a value if no prompt comes, so the check below tells a missing prompt from a
    // prompt that came after other requests.
    std::optional<std::vector<std::string>> loginsBeforeAsking;
    duringPrompt = [&] {
      // Only the first prompt counts, since the requests after it rightly carry the wrong logins
      // given here.
      if (loginsBeforeAsking) return;
      const std::vector<Request> requests = server.Requests();
      loginsBeforeAsking.emplace();
      for (size_t each = first; each < requests.size(); ++each) {
        loginsBeforeAsking->push_back(requests[each].Header("Authorization"));
      }
    };
    prompts.clear();
    EXPECT_EQ(FetchAsClient(server.Serve(protect)).error, kErrFileGeneral);
    // One request came before the prompt, and it carried no login. Had the last wrong login of the
    // earlier read been kept, it would have shown up here.
    EXPECT_THAT(loginsBeforeAsking, testing::Optional(ElementsAre("")));
    // The function refers to locals of this turn of the loop, so it must be replaced before they
    // go.
    duringPrompt = [] {};
  }
}

TEST_P(LoginTest, AnswersOnlyWithASchemeThatIsOfferedAndOn) {
  const Headers both = {kDigestChallenge, kBasicChallenge};
  const struct {
    Headers offered;
    bool basicOn, digestOn;
    // The scheme expected in the answer. With both offered and both switched on it is Basic,
    // although the Digest challenge stands first; where nothing fits, the refusal is delivered.
    std::string answered;
  } cases[] = {{both, true, true, "Basic"},
               {both, false, true, "Digest"},
               {both, false, false, ""},
               {{kDigestChallenge}, true, true, "Digest"},
               {{kBasicChallenge}, false, true, ""},
               {{kDigestChallenge}, true, false, ""}};
  netrova->SetBasicAuthentication("127.0.0.1", "", Apache::kUser, Apache::kPassword);
  for (const auto& each : cases) {
    // A new server for each case, so that its list of requests holds those of this case alone.
    ScriptedServer peer;
    SwitchOn(each.basicOn, each.digestOn);
    const Outcome outcome =
        FetchAsClient(peer.Serve(Protect(each.offered, each.answered + " ", Echo())));
    EXPECT_EQ(outcome.status, each.answered.empty() ? 401 : 200) << &each - cases;
    for (const Request& request : peer.Requests()) {
      const std::string answer = request.Header("Authorization");
      // The part before the space names the scheme. The first request carries none, so an empty
      // one is allowed beside the expected one.
      EXPECT_THAT(answer.substr(0, answer.find(' ')), testing::AnyOf("", each.answered));
    }
  }
}

TEST_P(LoginTest, OffersALoginUnaskedOnlyAtItsOwnPort) {
  EXPECT_EQ(FetchAsClient(ProtectedUrl()), Complete("secret"));
  // The same server has accepted the login just before, so the POST carries it without a
  // challenge.
  PostUnchallenged(server.Serve(Echo()));
  EXPECT_EQ(server.LastRequest().Header("Authorization"), kBasicAnswer);

  ScriptedServer other;
  PostUnchallenged(other.Serve(Echo()));
  EXPECT_EQ(other.LastRequest().Header("Authorization"), "");
}

TEST_P(LoginTest, ALoginOfferedUnaskedIsNotRefusedByAnotherServer) {
  EXPECT_EQ(FetchAsClient(ProtectedUrl()), Complete("secret"));
  ScriptedServer other;
  const std::string elsewhere = other.Serve(Protect({kBasicChallenge}, kBasicAnswer, Echo()));
  char reply[kKiB];
  // The POST offers the login to the first server, which redirects it. The refusal then comes from
  // the other server, which never saw that login, so it must not count against it. The callback
  // has no password left and declines, and the refusal's body is read.
  const client::File redirected = Attached(Open(server.Serve(Redirect(elsewhere, 307)), "POST"));
  EXPECT_EQ(redirected.Read(reply).bytes, std::string_view("refused").size());
  EXPECT_EQ(other.LastRequest().Header("Authorization"), "");

  // Shows that the login is still remembered for the first server.
  PostUnchallenged(server.Serve(Echo()));
  EXPECT_EQ(server.LastRequest().Header("Authorization"), kBasicAnswer);
}

TEST_P(LoginTest, NeverOffersALoginFromHttpsInTheClear) {
  Apache().Publish("/basic/a", "secret");
  std::string url = Apache().SecureUrl("/basic/a");
  EXPECT_EQ(FetchAsClient(url), Complete("secret"));

  // As a proxy, the scripted server sees a plain request for the very same host and port.
  UseProxy(server.Address().Number());
  // The replacement changes `url` itself, so the check of the target below compares with the http
  // form. Host and port stay those for which the login was given, and the scheme alone must hold
  // it back.
  PostUnchallenged(url.replace(0, url.find(':'), "http"));
  EXPECT_EQ(server.LastRequest().target, url);
  EXPECT_EQ(server.LastRequest().Header("Authorization"), "");
}

TEST_P(LoginTest, NeitherAnOpenNorARetryBypassesAProxyWhoseNameCannotBeRead) {
  // The server is its own proxy, which is asked for the whole URL.
  const std::string url = ProtectedUrl();
  // A request through a proxy names the whole URL as its target, so the script is also put under
  // that name.
  server.On(url, Answer(401, "", {std::string("WWW-Authenticate: ") + kBasicChallenge}));
  UseProxy(server.Address().Number());
  // Opened while the proxy could still be read, so that the fault meets this file later, when it
  // retries with the login.
  const client::File openedInTime = Attached(Open(url));

  // From here to the end of the test, reading a text preference raises an error. Neither the Open
  // nor the retry may take that for having no proxy.
  const Raising fault(ZolvView_GetPrefString, kErrNoMemory);
  EXPECT_EQ(client::File(PathOf(url)).OpenError(), kErrNoMemory);
  EXPECT_EQ(ReadAll(openedInTime).error, kErrNoMemory);
  // A request that went past the proxy would have the bare path as its target.
  EXPECT_EQ(server.LastRequest().target, url);
}

TEST_P(LoginTest, TheCallbackMayUpsetEverything) {
  // Where the status is left open, either outcome will do, since value_or then compares the status
  // with itself. The body must still fit the status: "secret" with 200, "refused" otherwise.
  const struct {
    const char* deed;
    std::function<void()> action;
    std::optional<int32_t> status;
  } cases[] = {
      {"clears the logins", [&] { netrova->ClearAllAuthentication(0); }, 200},
      {"runs the main loop", [&] { RunFor(400ms); }, 200},
      {"raises", [] { Core_RaiseError(kErrGeneral); }, 401},
      {"deletes its client", [&] { netrova->DeleteClient(clientId); }, std::nullopt},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.deed);
    netrova->ClearAllAuthentication(0);
    prompts.clear();
    duringPrompt = each.action;
    const Outcome outcome = FetchAsClient(ProtectedUrl());
    EXPECT_EQ(outcome.status, each.status.value_or(outcome.status));
    EXPECT_EQ(outcome, outcome.status == 200 ? Complete("secret") : Complete("refused", 401));
    EXPECT_EQ(prompts.size(), 1U);
  }
}

TEST_P(LoginTest, AnotherFileMayLogInWhileAPromptIsOpen) {
  char buffer[kKiB];
  client::AsyncRead read;
  const client::File other = Attached(Open(ProtectedUrl()));
  ASSERT_EQ(read.Start(other, buffer), kErrNone);

  // Whichever file is asked first, its prompt stays open until the other has been asked too.
  passwords.assign(2, Apache::kPassword);
  // The first prompt runs the main loop until the second has come, and the second finds the
  // condition met at once. So the inner login is given while the outer callback is still waiting,
  // each with the password of its own turn.
  duringPrompt = [&] { host::RunUntil([&] { return prompts.size() == 2; }); };
  EXPECT_EQ(FetchAsClient(ProtectedUrl()), Complete("secret"));
  // The other file may have been the one asked last, so its read may still need the main loop
  // after the fetch has ended.
  host::RunUntil([&] { return read.IsDone(); });
  EXPECT_EQ(std::string_view(buffer, read.Result().bytes), "secret");
  EXPECT_EQ(prompts.size(), 2U);
}

TEST_P(LoginTest, TheCallbackMayCloseItsFile) {
  char buffer[kKiB];
  client::AsyncRead read;
  client::File file = Attached(Open(ProtectedUrl()));
  // Running the loop after the close gives pending work on the file a chance to run before the
  // callback returns. The callback then still gives a login, for a file that is no longer there.
  duringPrompt = [&] {
    file.Close();
    RunFor(20ms);
  };
  if (reading == Reading::Sync) {
    EXPECT_EQ(file.Read(buffer).bytes, 0U);
  } else {
    ASSERT_EQ(read.Start(file, buffer), kErrNone);
    host::RunUntil([&] { return !prompts.empty(); });
  }
  RunFor(20ms);
  // Closing the file ends the asynchronous read without a report of its completion, and the single
  // request below shows that no retry went out.
  EXPECT_FALSE(read.IsDone());
  EXPECT_EQ(server.Requests().size(), 1U);
  EXPECT_EQ(Fetch(server.Serve(Answer(200, "next"))), Complete("next"));
}

TEST_P(LoginTest, ALoginGivenToAnIPv6AddressServesThatAddressAndPortAlone) {
  // One server listens on the IPv6 loopback, the other on the IPv4 one, which is reached by its
  // address in IPv6 form. Both ask with the realm r but take different passwords, so a login that
  // strays is refused.
  ScriptedServer six(Loopback::IPv6);
  ScriptedServer mapped;
  const Headers challenge = {R"(Basic realm="r")"};
  const std::string first = six.Serve(Protect(challenge, BasicAnswer(user, "a"), Answer(200, "A")));
  const std::string second =
      OnHost(mapped.Serve(Protect(challenge, BasicAnswer(user, "b"), Answer(200, "B"))),
             "[::ffff:127.0.0.1]");
  passwords = {"a", "b"};
  // The second round must get by on the remembered logins, as the two expected prompts show.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(FetchAsClient(server.Serve(Redirect(first))), Complete("A"));
    EXPECT_EQ(FetchAsClient(server.Serve(Redirect(second))), Complete("B"));
  }
  EXPECT_THAT(prompts, ElementsAre("[::1], r, 1, 0", "[::ffff:127.0.0.1], r, 1, 0"));
  for (const Request& request : mapped.Requests()) {
    EXPECT_NE(request.Header("Authorization"), BasicAnswer(user, "a"));
  }
}

// Each stale answer asks for the same login again, with a new nonce.
TEST_P(LoginTest, ASteadilyStaleNonceEndsTheReadAfterTenLogins) {
  std::atomic<int> nonce = 0;
  const std::string url = server.Serve([&](const Request& request, Connection& connection) {
    // An answer to the last nonce is called stale, which means that the login may be right and
    // only the nonce is too old. The service may therefore answer again without asking the user,
    // and needs a limit of its own to stop.
    const std::string stale = DigestAnswerOf(request) ? ", stale=true" : "";
    const std::string challenge = R"(WWW-Authenticate: Digest realm="r", qop="auth", nonce=")" +
                                  std::to_string(++nonce) + '"' + stale;
    Answer(401, "refused", {challenge})(request, connection);
  });
  passwords.assign(20, Apache::kPassword);
  EXPECT_EQ(FetchAsClient(url).error, kErrFileGeneral);
  int logins = 0;
  for (const Request& request : server.Requests()) {
    if (!DigestAnswerOf(request)) continue;
    ++logins;
    EXPECT_TRUE(IsRightDigest(request, Apache::kPassword));
  }
  // The first request carries no login and is not counted. A single prompt covers all the answers,
  // since none of them was called wrong.
  EXPECT_THAT(logins, testing::AllOf(testing::Ge(1), testing::Le(10)));
  EXPECT_EQ(prompts.size(), 1U);
}

// The server refuses every wrong answer, and each one that it cannot check.
TEST_P(LoginTest, AChallengeThatCannotBeAnsweredRightDeliversTheRefusalAfterOnePromptAtMost) {
  constexpr const char* kFolded = "Digest\r\n realm=\"r\", nonce=\"1\", qop=\"auth\"";
  // Most rows ask for something the service does not answer, such as an algorithm or a hash over
  // the body of an upload. In two the user name is at fault: a line break would split the header,
  // and a colon would make Basic read "rea" as the user and the rest as the password.
  const struct {
    std::string challenge;
    const char* verb;
    std::string user;
  } cases[] = {
      {R"(Digest realm="r", nonce="1", qop="auth", algorithm=SHA3-256)", nullptr, Apache::kUser},
      {R"(Digest realm="r", nonce="1", algorithm=MD5-sess)", nullptr, Apache::kUser},
      {kFolded, nullptr, Apache::kUser},
      {R"(Digest realm="r", nonce="1", qop="auth")", nullptr, "rea\r\nder"},
      {R"(Digest realm="r", nonce="1", qop="auth", algorithm=SHA-512-256)", nullptr, Apache::kUser},
      {R"(Digest realm="r", nonce="1", qop="auth", algorithm=SHA-512-256-sess)", nullptr,
       Apache::kUser},
      {R"(Digest realm="r", nonce="1", qop="auth-int")", "POST", Apache::kUser},
      {R"(Digest realm="r", nonce="1", qop="auth-int")", "PUT", Apache::kUser},
      {R"(Basic realm="r")", nullptr, "rea:der"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.challenge + " " + (each.verb != nullptr ? each.verb : "GET") + " " +
                 each.user);
    ScriptedServer peer;
    netrova->ClearAllAuthentication(0);
    prompts.clear();
    user = each.user;
    // Enough passwords for repeated prompts, so that asking again and again would show in the
    // count.
    passwords.assign(10, Apache::kPassword);
    const std::string url = peer.Serve(Protect(
        {each.challenge},
        [&](const Request& request) {
          return IsRightDigest(request, Apache::kPassword) ||
                 request.Header("Authorization") == BasicAnswer(each.user, Apache::kPassword);
        },
        Echo()));
    const client::File file =
        Attached(each.verb != nullptr ? OpenToSend(url, each.verb, "a body") : Open(url));
    EXPECT_EQ(ReadAll(file), Complete("refused", 401));
    // A fault in the user name can be seen only after the prompt, while other challenges can be
    // turned down before it, so both none and one are right.
    EXPECT_LE(prompts.size(), 1U);
    for (const Request& request : peer.Requests()) {
      EXPECT_EQ(request.Header("Authorization"), "");
    }
  }
}

TEST_P(LoginTest, AnswersRightWhateverDigestTheServerAsksFor) {
  // Here auth-int comes either beside auth or with a GET, which has no body to hash. Asked for
  // alone with an upload, it is one of the challenges that the test before this expects to go
  // unanswered.
  const struct {
    std::string challenge;
    const char* verb;
  } cases[] = {
      {R"(Digest realm="r", nonce="1", qop="auth,auth-int", algorithm=SHA-256)", "POST"},
      {R"(Digest realm="r", nonce="1", qop="auth", algorithm=SHA-256-sess)", nullptr},
      {R"(Digest realm="r", nonce="1", qop="auth-int")", nullptr},
      {R"(Digest realm="r", nonce="1", qop="auth", algorithm=MD5-sess)", "PUT"},
      {R"(Digest realm="r", nonce="1")", nullptr},
  };
  // Each case has a server on a port of its own and so prompts anew, and since `prompts` is not
  // cleared, each takes the next password.
  passwords.assign(std::size(cases), Apache::kPassword);
  for (const auto& each : cases) {
    SCOPED_TRACE(each.challenge);
    ScriptedServer peer;
    const std::string url =
        peer.Serve(ProtectByDigest({each.challenge}, Apache::kPassword, Echo()));
    const client::File file =
        Attached(each.verb != nullptr ? OpenToSend(url, each.verb, "a body") : Open(url));
    EXPECT_EQ(ReadAll(file).status, 200);
  }
}

TEST_P(LoginTest, OfTwoDigestRealmsTheOneAnsweredIsTheOneShownAndStored) {
  const std::string url = server.Serve(ProtectByDigest(
      {R"(Digest realm="a", nonce="1", qop="auth")", R"(Digest realm="b", nonce="2", qop="auth")"},
      Apache::kPassword, Answer(200, "in")));
  EXPECT_EQ(FetchAsClient(url), Complete("in"));
  EXPECT_EQ(DigestAnswerOf(server.LastRequest())->at("realm"), "a");
  // Asks with the realm a alone. If the login had been stored under b, this read would have needed
  // a second prompt.
  const std::string alone = server.Serve(
      ProtectByDigest({R"(Digest realm="a", nonce="3", qop="auth")"}, Apache::kPassword, Echo()));
  EXPECT_EQ(FetchAsClient(alone), Complete(""));
  EXPECT_THAT(prompts, ElementsAre("127.0.0.1, a, 1, 0"));
}

}  // namespace
