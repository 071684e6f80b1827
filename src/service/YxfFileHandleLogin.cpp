// What a file does about a 401 answer.
#include <algorithm>

#include "service/ScopedValue.h"
#include "service/YXFAuthDigest.h"
#include "service/YxfFileHandle.h"
#include "service/YxfUtil.h"

namespace {

// libcurl answers these right. It answers SHA-512-256 with a SHA-256 digest.
constexpr std::string_view kAnsweredAlgorithms[] = {"", "MD5", "MD5-sess", "SHA-256",
                                                    "SHA-256-sess"};

// RFC 7617 section 2: a user-id holds no colon. Digest sends the user name as it stands, where a
// line break would start a header of its own.
bool CanCarry(const _t_AuthenticationKey& key, AuthScheme scheme) {
  if (scheme == AuthScheme::Basic) return key.user.find(':') == std::string::npos;
  return !HasLineBreak(key.user);
}

}  // namespace

YXFFileHandle::LoginVerdict YXFFileHandle::CheckStatusAfterPerform() {
  try {
    if (failure == kErrNone && ResponseCode() == kStatusUnauthorized && FindLoginForChallenge()) {
      return count401 >= kMaxRefusals ? LoginVerdict::TooManyRetries : LoginVerdict::Retry;
    }
  } catch (const std::bad_alloc&) {
    failure = kErrNoMemory;
  }
  count401 = 0;
  return LoginVerdict::NoRetry;
}

bool YXFFileHandle::FindLoginForChallenge() {
  const _t_YXFClientData* client = GetClientData(clientId);
  if (client == nullptr) return false;
  // libcurl found no answer to give with the login, and would find none with another.
  if (offersLogin && !transferSentLogin) return false;
  if (!sentLogin) ++count401;  // A refused login was counted as its answer arrived.
  _t_AuthStruct challenge = ParseWWWAuthenticate(GetAuthHeader(LastResponse(GetRawHeaders())));
  // From here on the record names only the scheme that is answered.
  challenge.isBasic = challenge.isBasic && client->useBasic;
  challenge.isDigest = challenge.isDigest && client->useDigest && !challenge.isBasic;
  NoteRefusedRequest();
  if (challenge.isBasic) return DecodeBasicChallenge(challenge);
  return challenge.isDigest && DoDigestChallenge(challenge);
}

bool YXFFileHandle::DecodeBasicChallenge(_t_AuthStruct& challenge) {
  return challenge.basicRealm && AnswerChallenge(*challenge.basicRealm, challenge);
}

bool YXFFileHandle::DoDigestChallenge(_t_AuthStruct& challenge) {
  return challenge.digestRealm && AnswerChallenge(*challenge.digestRealm, challenge);
}

// The login is for the response that asked, and the retry repeats the request that it answered,
// with a body only if that had one.
void YXFFileHandle::NoteRefusedRequest() {
  if (const char* asking = CurrentUrl()) requestUrl = asking;
}

// Leaves the login to retry with in `key`.
bool YXFFileHandle::AnswerChallenge(const std::string& realm, _t_AuthStruct& challenge) {
  const std::optional<LoginServer> asking = LoginServer::AskedBy(requestUrl.c_str());
  if (!asking) return false;
  ForgetRefusedLogin(*asking);

  if (!CanBeAnswered(challenge)) return false;

  const AuthScheme scheme = challenge.isBasic ? AuthScheme::Basic : AuthScheme::Digest;
  key = AcquireAuthenticationKeyForServerAndRealm(*asking, realm, EmptyRealm::Literal, scheme);
  if (!key) {
    key = AcquireAuthenticationKeyForServerAndRealm(*asking, realm, EmptyRealm::MatchesAny, scheme);
  }
  if (!key) key = AskForLogin(*asking, realm, challenge, scheme);
  if (!key || !CanCarry(*key, scheme)) return false;

  AddAuthenticationInfo(*key, challenge);
  RecordURLForAuthenticationKey(*key, requestUrl.c_str());
  return true;
}

// A login that went elsewhere has not been refused.
void YXFFileHandle::ForgetRefusedLogin(const LoginServer& asking) {
  if (key && key->server.Covers(asking)) RecordAuthenticationKeyFailedToAuthorize(key.get());
}

// Answers what makes libcurl end the transfer at the last refusal in a row, whose login is
// forgotten like any other that a server refuses.
size_t YXFFileHandle::GiveUpLogin() {
  failure = kErrFileGeneral;
  try {
    if (const std::optional<LoginServer> asking = LoginServer::AskedBy(CurrentUrl())) {
      ForgetRefusedLogin(*asking);
    }
  } catch (const std::bad_alloc&) {
    failure = kErrNoMemory;
  }
  return CURL_WRITEFUNC_ERROR;
}

// Whether libcurl would answer the challenge right, whatever the login.
bool YXFFileHandle::CanBeAnswered(const _t_AuthStruct& challenge) const {
  if (!challenge.isDigest) return true;
  std::string algorithm = challenge.algorithmText;
  std::erase(algorithm, '"');
  const auto isAlgorithm = [&](std::string_view name) {
    return EqualsIgnoringCase(algorithm, name);
  };
  if (std::ranges::none_of(kAnsweredAlgorithms, isAlgorithm)) return false;
  // libcurl prefers auth where it may choose, and hashes an empty body for auth-int.
  return challenge.qop != kQopAuthInt || !SendsBody();
}

bool YXFFileHandle::SendsBody() const {
  return verb != Verb::Get && sendsBody && GetUploadDataSize() > 0;
}

KeyReference YXFFileHandle::AskForLogin(const LoginServer& asking, const std::string& realm,
                                        _t_AuthStruct& challenge, AuthScheme scheme) {
  const ScopedValue inClient(S_InIODoneProc, true);
  const ScopedValue inPrompt(prompting, true);
  const auto ask =
      scheme == AuthScheme::Basic ? GetBasicAuthKeyFromClient : GetDigestAuthKeyFromClient;
  const std::optional<Login> login =
      ask(clientId, {asking.host, realm, count401, prompts, clientValue});
  if (!login) return nullptr;

  if (scheme == AuthScheme::Digest) {
    GenerateDigestChallengeResponse(challenge, path.customVerb.value_or(NameOf(verb)), path.url,
                                    *login);
  }
  // While the prompt was open, another file's may have stored a login for the same realm.
  return RecordAuthenticationInfoOfType(asking, realm, *login, requestUrl.c_str(),
                                        IfStored::Replace, scheme);
}

std::string_view YXFFileHandle::GetRawHeaders() const { return queue.front().GetStoredHeader(); }

// Without a key from a challenge, it offers the one that this URL is known to ask for, if any.
void YXFFileHandle::SetupAuthenticationInfo() {
  if (!key) key = AcquireAuthenticationKeyForURL(path.url.c_str(), EmptyRealm::Literal);
  if (IsBasicChallenge(key.get())) {
    SetupSimpleAuthentication();
  } else if (IsDigestChallenge(key.get())) {
    SetupDigestAuthentication();
  }
}

void YXFFileHandle::SetupSimpleAuthentication() {
  if (CanCarry(*key, AuthScheme::Basic)) SetLoginOptions(CURLAUTH_BASIC);
}

void YXFFileHandle::SetupDigestAuthentication() {
  if (CanCarry(*key, AuthScheme::Digest)) SetLoginOptions(CURLAUTH_DIGEST);
}

void YXFFileHandle::SetLoginOptions(unsigned long scheme) {
  SetOption(CURLOPT_HTTPAUTH, scheme);
  SetOption(CURLOPT_USERNAME, key->user.c_str());
  SetOption(CURLOPT_PASSWORD, key->password.c_str());
  SetOption(CURLOPT_DEBUGFUNCTION, S_DebugFunc);
  SetOption(CURLOPT_DEBUGDATA, this);
  SetOption(CURLOPT_VERBOSE, 1L);
  offersLogin = true;
}
