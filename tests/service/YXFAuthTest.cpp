#include "service/YXFAuth.h"

#include "ServiceTest.h"
#include "service/YXFAuthDigest.h"
#include "service/YXFPI.h"
#include "service/YXFTmOut.h"
#include "service/YxfUtil.h"

namespace {

TEST(HeadersTest, FindsFieldsByNameAndIndex) {
  const std::string_view headers =
      "HTTP/1.1 401 No\r\nX-A-Long: no\r\nx-a :  one \r\nX-A: two\r\n\tfolded\nX-A: unended";
  EXPECT_EQ(GetHeaderField(headers, "X-A", 0, TrailingSpace::Keep), "one ");
  EXPECT_EQ(GetHeaderField(headers, "X-A", 0, TrailingSpace::Trim), "one");
  EXPECT_EQ(GetHeaderField(headers, "X-A", 1, TrailingSpace::Trim), "two\r\n\tfolded");
  EXPECT_EQ(GetHeaderField(headers, "X-A", 2, TrailingSpace::Trim), std::nullopt);
}

TEST(HeadersTest, JoinsTheChallengesOfTheLastResponse) {
  const std::string_view headers =
      "HTTP/1.1 302 Moved\r\nWWW-Authenticate: Basic realm=old\r\n\r\n"
      "HTTP/1.1 401 No\r\nWWW-Authenticate: Digest realm=a\r\nwww-authenticate: NTLM\r\n\r\n";
  EXPECT_EQ(GetAuthHeader(LastResponse(headers)), "Digest realm=a, NTLM");
}

TEST(ChallengeTest, ReadsTheParametersOfEachScheme) {
  const _t_AuthStruct challenge = ParseWWWAuthenticate(
      "WWW-Authenticate : digest\r\n realm=\"a, b\", nonce=\"n\",opaque=\"o\", stale=TRUE, "
      "qop=\"auth,auth-int\", algorithm=MD5-sess, Basic realm=\"x y\", NTLM realm=other");
  EXPECT_TRUE(challenge.isBasic && challenge.isDigest && challenge.stale);
  EXPECT_EQ(challenge.basicRealm, "x y");
  EXPECT_EQ(challenge.digestRealm, "a, b");
  EXPECT_EQ(challenge.nonce, "n");
  EXPECT_EQ(challenge.opaque, "\"o\"");
  EXPECT_EQ(challenge.qop, kQopAuth | kQopAuthInt);
  EXPECT_EQ(challenge.algorithm, DigestAlgorithm::MD5Session);
}

TEST(ChallengeTest, PassesOverWhatItCannotUse) {
  EXPECT_EQ(ParseWWWAuthenticate("Basic").basicRealm, std::nullopt);
  EXPECT_EQ(ParseWWWAuthenticate("Basic realm=\"\"").basicRealm, "");
  EXPECT_EQ(ParseWWWAuthenticate(",,Basic a=b\r\nrealm=late").basicRealm, std::nullopt);
  EXPECT_EQ(ParseWWWAuthenticate("Digest qop=auth-int").qop, kQopAuthInt);
  EXPECT_EQ(ParseWWWAuthenticate("Digest qop=").qop, kQopAuth);

  const auto overlong = ParseWWWAuthenticate("Digest nonce=" + std::string(600, 'n') + " realm=r");
  EXPECT_EQ(overlong.nonce, std::string(255, 'n'));
  EXPECT_EQ(overlong.digestRealm, "r");
}

TEST(ChallengeTest, AnUnknownSchemeEndsTheChallengeBeforeIt) {
  const _t_AuthStruct basic = ParseWWWAuthenticate(R"(Basic realm="x", Bearer realm="api")");
  EXPECT_EQ(basic.basicRealm, "x");
  const _t_AuthStruct both = ParseWWWAuthenticate(
      R"(Digest realm="d", Newauth realm="n", title="a=b", Basic realm = "b", realm="c")");
  EXPECT_TRUE(both.isBasic && both.isDigest);
  EXPECT_EQ(both.digestRealm, "d");
  EXPECT_EQ(both.basicRealm, "c");
}

TEST(ChallengeTest, KeepsTheFirstChallengeOfEachScheme) {
  const _t_AuthStruct record = ParseWWWAuthenticate(
      R"(Digest realm="a", nonce="1", Basic realm="x", Digest realm="b", nonce="2", stale=true, )"
      R"(Basic realm="y")");
  EXPECT_EQ(record.digestRealm, "a");
  EXPECT_EQ(record.nonce, "1");
  EXPECT_FALSE(record.stale);
  EXPECT_EQ(record.basicRealm, "x");
}

// RFC 2617, sections 2 and 3.5.
TEST(DigestTest, GivesTheResponsesOfTheRfc) {
  const std::string nonce = "dcd98b7102dd2f0e8b11d0f600bfb0c093";
  const std::string ha1 = DigestCalcHA1(DigestAlgorithm::MD5, "Mufasa", "testrealm@host.com",
                                        "Circle Of Life", nonce, "");
  EXPECT_EQ(DigestCalcResponse(ha1, nonce, 1, "0a4f113b", kQopAuth, "GET", "/dir/index.html", ""),
            "6629fae49393a05397450978507c4ef1");

  // Without a quality of protection, the client's nonce plays no part.
  _t_AuthStruct challenge =
      ParseWWWAuthenticate("Digest realm=\"testrealm@host.com\" qop=auth-int nonce=" + nonce);
  GenerateDigestChallengeResponse(challenge, "GET", "/dir/index.html",
                                  {"Mufasa", "Circle Of Life"});
  EXPECT_EQ(challenge.response, "670fd8c2df070c60b045671b8b24ff02");

  char out[28];
  ASSERT_EQ(Base64Encode("Aladdin:open sesame", out), 28);
  EXPECT_EQ(std::string_view(out, 28), "QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
  EXPECT_EQ(Base64Encode("Aladdin:open sesame", {out, 27}), -1);
}

using LoginStoreTest = ServiceTest;

LoginServer ServerOf(const char* url) { return LoginServer::AskedBy(url).value(); }

std::string PasswordFor(const char* server, const char* realm, EmptyRealm emptyRealm,
                        AuthScheme scheme = AuthScheme::Basic) {
  const KeyReference key =
      AcquireAuthenticationKeyForServerAndRealm(ServerOf(server), realm, emptyRealm, scheme);
  return key ? GetUsernameAndPasswordFromAuthKey(*key).password : "none";
}

TEST_F(LoginStoreTest, KeepsOneLoginForAServerAndRealm) {
  EXPECT_EQ(imp_YXFSetBasicAuthentication("h", "R", "u", nullptr), kYXFNullArgument);
  RecordAuthenticationInfo(ServerOf("http://h/"), "R", {"u", "asked"}, nullptr, IfStored::Keep);
  imp_YXFSetBasicAuthentication("h", "R", "u", "old");
  imp_YXFSetNTLMAuthentication("H", "R", "u", "new");
  EXPECT_FALSE(RecordAuthenticationInfo({"h"}, "R", {"u", "kept out"}, nullptr, IfStored::Keep));
  EXPECT_EQ(g_pYXF->credentials.size(), 1U);
  EXPECT_EQ(PasswordFor("http://h/", "R", EmptyRealm::Literal), "new");
  EXPECT_EQ(PasswordFor("http://h/", "r", EmptyRealm::MatchesAny), "none");

  imp_YXFSetDigestAuthentication("h", "", "u", "any");
  EXPECT_EQ(PasswordFor("http://h/", "r", EmptyRealm::Literal), "none");
  EXPECT_EQ(PasswordFor("http://h/", "r", EmptyRealm::MatchesAny, AuthScheme::Digest), "any");

  const KeyReference held = AcquireAuthenticationKeyForServerAndRealm(
      ServerOf("http://h/"), "R", EmptyRealm::Literal, AuthScheme::Basic);
  EXPECT_EQ(imp_YXFClearAllAuthentication(7), 7);
  EXPECT_EQ(PasswordFor("http://h/", "R", EmptyRealm::MatchesAny), "none");
  EXPECT_EQ(held->password, "new");
}

TEST_F(LoginStoreTest, ALoginAskedForServesOnlyTheSchemeHostAndPortThatAsked) {
  imp_YXFSetBasicAuthentication("stored", "R", "u", "host's");
  RecordAuthenticationInfo(ServerOf("https://WIKI.example/a"), "R", {"u", "asked"}, nullptr,
                           IfStored::Keep);
  RecordAuthenticationInfoOfType(ServerOf("http://wiki.example/"), "R", {"u", "digest"}, nullptr,
                                 IfStored::Keep, AuthScheme::Digest);
  const struct {
    const char* url;
    AuthScheme scheme;
    const char* password;
  } cases[] = {{"https://wiki.example:443/b", AuthScheme::Basic, "asked"},
               {"https://wiki.EXAMPLE/", AuthScheme::Digest, "asked"},
               {"http://wiki.example/", AuthScheme::Digest, "digest"},
               {"http://wiki.example/", AuthScheme::Basic, "none"},
               {"https://wiki.example:8443/", AuthScheme::Basic, "none"},
               {"https://www.wiki.example/", AuthScheme::Basic, "none"},
               {"http://STORED:8080/", AuthScheme::Basic, "host's"},
               {"https://stored/", AuthScheme::Digest, "host's"}};
  for (const auto& each : cases) {
    EXPECT_EQ(PasswordFor(each.url, "R", EmptyRealm::Literal, each.scheme), each.password)
        << each.url << " " << static_cast<int>(each.scheme);
  }

  // A login for the host replaces the one asked for, which does not replace it.
  imp_YXFSetBasicAuthentication("wiki.example", "R", "u", "host's");
  RecordAuthenticationInfo(ServerOf("http://stored/"), "R", {"u", "asked"}, nullptr,
                           IfStored::Replace);
  EXPECT_EQ(g_pYXF->credentials.size(), 3U);
  EXPECT_EQ(PasswordFor("https://wiki.example/", "R", EmptyRealm::Literal), "host's");
  EXPECT_EQ(PasswordFor("https://stored/", "R", EmptyRealm::Literal), "host's");
}

TEST_F(LoginStoreTest, AKeyCoversItsFoldersOnOneSchemeAndPort) {
  const KeyReference key =
      RecordAuthenticationInfo({"h"}, "R", {"u", "p"}, "https://h/a/b/x", IfStored::Keep);
  const std::pair<const char*, bool> cases[] = {
      {"https://H/a/b/y", true},  {"https://h:443/a/b/c/d", true}, {"https://h/a/y", false},
      {"http://h/a/b/x", false},  {"http://h:443/a/b/x", false},   {"https://h:8443/a/b/x", false},
      {"https://g/a/b/x", false}, {"https://h/a/b/../y", false},   {"https://g?@h/a/b/x", false}};
  for (const auto& [url, covered] : cases) {
    EXPECT_EQ(FindAuthenticationKeyForURL(url, EmptyRealm::Literal) != nullptr, covered) << url;
  }

  RecordURLForAuthenticationKey(*key, "https://h/a/b/c/d");
  RecordURLForAuthenticationKey(*key, "https://h/a/z");
  ASSERT_EQ(key->urls.size(), 1U);
  EXPECT_EQ(key->urls.front().url, "https://h/a/z");
}

TEST_F(LoginStoreTest, AKeyThatTurnsToBasicForgetsWhereItWasADigest) {
  const KeyReference key =
      RecordAuthenticationInfo({"h"}, "R", {"u", "p"}, "http://h/", IfStored::Keep);
  AddAuthenticationInfo(*key, ParseWWWAuthenticate("Digest realm=R"));
  EXPECT_TRUE(IsDigestChallenge(FindAuthenticationKeyForURL("http://h/", EmptyRealm::Literal)));
  AddAuthenticationInfo(*key, ParseWWWAuthenticate("Basic realm=R"));
  EXPECT_EQ(FindAuthenticationKeyForURL("http://h/", EmptyRealm::Literal), nullptr);
}

using ClientTest = ServiceTest;

TEST_F(ClientTest, KeepsTheSettingsThatNoTransferReads) {
  const YXFClientId id = AddClient(nullptr, nullptr, 0);
  const YXFLoginProc decline = [](auto...) -> ZSBool { return false; };
  Netrova().AllowModalProcessing(id, false);
  Netrova().UseCookieCache(id, false);
  Netrova().UseNTLMAuthentication(id, true);
  Netrova().SetNTLMAuthenticationCB(id, decline);
  Netrova().SetClientAcceptTypes(id, &id);

  const _t_YXFClientData& client = *GetClientData(id);
  EXPECT_FALSE(client.allowModal || client.useCookieCache || client.useBasic || client.useDigest);
  EXPECT_TRUE(client.useNTLM);
  EXPECT_EQ(client.ntlmCallback, decline);
  EXPECT_EQ(client.acceptTypes, &id);
  EXPECT_EQ(client.value3, 10);
}

TEST_F(ClientTest, KeepsItsOwnCopyOfTheLatestTimeouts) {
  const YXFClientId id = AddClient(nullptr, nullptr, 0);
  const _t_YXFClientData& client = *GetClientData(id);
  EXPECT_EQ(GetClientTimeoutData(client), nullptr);
  EXPECT_EQ(GetConnectTimeout(client.timeouts, 0), kNoTimeout);
  EXPECT_EQ(GetConnectTimeout(client.timeouts, 1), 0U);

  uint32_t attempts[] = {5, 9, 0};
  const YXFTimeoutData timeouts = {sizeof(timeouts), attempts, 30};
  EXPECT_TRUE(SetClientTimeouts(id, &timeouts) && SetClientTimeouts(id, &timeouts));
  attempts[1] = 1;
  host::FailAllocation(1);
  EXPECT_FALSE(SetClientTimeouts(id, &timeouts));
  EXPECT_EQ(GetConnectTimeout(*GetClientTimeoutData(client), 1), 9U);
  EXPECT_EQ(GetRequestTimeout(client.timeouts), 30U);

  EXPECT_EQ(DeleteClient(id), id);
  EXPECT_FALSE(SetClientTimeouts(id, &timeouts));
  EXPECT_EQ(imp_YXFUseBasicAuthentication(id, true), id);
  EXPECT_EQ(Guarded([&] { imp_YXFUsePlatformAuthentication(id); }), kErrBareGeneral);
}

}  // namespace
