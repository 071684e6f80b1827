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
  if (challenge.isBasic) return DecodeBasicChallenge(challenge);
  return challenge.isDigest && DoDigestChallenge(challenge);
}

bool YXFFileHandle::DecodeBasicChallenge(_t_AuthStruct& challenge) {
  return challenge.basicRealm && AnswerChallenge(*challenge.basicRealm, challenge);
}

bool YXFFileHandle::DoDigestChallenge(_t_AuthStruct& challenge) {
  return challenge.digestRealm && AnswerChallenge(*challenge.digestRealm, challenge);
}

// Leaves the login to retry with in `key`.
bool YXFFileHandle::AnswerChallenge(const std::string& realm, _t_AuthStruct& challenge) {
  if (key) RecordAuthenticationKeyFailedToAuthorize(key.get());

  const std::string server(path.Host());
  key = AcquireAuthenticationKeyForServerAndRealm(server, realm, EmptyRealm::Literal);
  if (!key) key = AcquireAuthenticationKeyForServerAndRealm(server, realm, EmptyRealm::MatchesAny);
  if (!key) key = AskForLogin(server, realm, challenge);
  if (!key) return false;

  AddAuthenticationInfo(*key, challenge);
  RecordURLForAuthenticationKey(*key, path.url.c_str());
  return true;
}

KeyReference YXFFileHandle::AskForLogin(const std::string& server, const std::string& realm,
                                        _t_AuthStruct& challenge) {
  const ScopedValue inClient(S_InIODoneProc, true);
  const ScopedValue inPrompt(prompting, true);
  const auto ask = challenge.isBasic ? GetBasicAuthKeyFromClient : GetDigestAuthKeyFromClient;
  const std::optional<Login> login = ask(clientId, {server, realm, count401, prompts, clientValue});
  if (!login) return nullptr;

  if (challenge.isDigest) {
    GenerateDigestChallengeResponse(challenge, path.customVerb.value_or(NameOf(verb)), path.url,
                                    *login);
  }
  // While the prompt was open, another file's may have stored a login for the same realm.
  return RecordAuthenticationInfo(server, realm, *login, path.url.c_str(), IfStored::Replace);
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
