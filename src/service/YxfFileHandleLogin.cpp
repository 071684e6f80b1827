// What a file does about a 401 answer.
#include "service/ScopedValue.h"
#include "service/YXFAuthDigest.h"
#include "service/YxfFileHandle.h"
#include "service/YxfUtil.h"

namespace {

constexpr int32_t kMaxRetries = 9;

}  // namespace

YXFFileHandle::LoginVerdict YXFFileHandle::CheckStatusAfterPerform() {
  try {
    if (failure == kErrNone && ResponseCode() == kStatusUnauthorized && FindLoginForChallenge()) {
      return count401 > kMaxRetries ? LoginVerdict::TooManyRetries : LoginVerdict::Retry;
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
  ++count401;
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

// The login is for the response that asked, and the retry repeats the request that it answered:
// after a redirect that made it a GET, the body stays behind.
void YXFFileHandle::NoteRefusedRequest() {
  const char* method = nullptr;
  curl_easy_getinfo(easy.get(), CURLINFO_EFFECTIVE_METHOD, &method);
  if (method != nullptr && std::string_view(method) == "GET") sendsBody = false;
  if (const char* asking = CurrentUrl()) requestUrl = asking;
}

// Leaves the login to retry with in `key`.
bool YXFFileHandle::AnswerChallenge(const std::string& realm, _t_AuthStruct& challenge) {
  const std::optional<LoginServer> asking = LoginServer::AskedBy(requestUrl.c_str());
  if (!asking) return false;
  // A login that went elsewhere has not been refused.
  if (key && key->server.Covers(*asking)) RecordAuthenticationKeyFailedToAuthorize(key.get());

  const AuthScheme scheme = challenge.isBasic ? AuthScheme::Basic : AuthScheme::Digest;
  key = AcquireAuthenticationKeyForServerAndRealm(*asking, realm, EmptyRealm::Literal, scheme);
  if (!key) {
    key = AcquireAuthenticationKeyForServerAndRealm(*asking, realm, EmptyRealm::MatchesAny, scheme);
  }
  if (!key) key = AskForLogin(*asking, realm, challenge, scheme);
  if (!key) return false;

  AddAuthenticationInfo(*key, challenge);
  RecordURLForAuthenticationKey(*key, requestUrl.c_str());
  return true;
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

void YXFFileHandle::SetupSimpleAuthentication() { SetLoginOptions(CURLAUTH_BASIC); }

// Digest sends the user name as it stands, where a line break would start a header of its own.
void YXFFileHandle::SetupDigestAuthentication() {
  if (!HasLineBreak(key->user)) SetLoginOptions(CURLAUTH_DIGEST);
}

void YXFFileHandle::SetLoginOptions(unsigned long scheme) {
  SetOption(CURLOPT_HTTPAUTH, scheme);
  SetOption(CURLOPT_USERNAME, key->user.c_str());
  SetOption(CURLOPT_PASSWORD, key->password.c_str());
}
