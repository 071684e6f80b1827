#include "service/YXFAuth.h"

#include <algorithm>
#include <cstdlib>

#include "common/Guard.h"
#include "service/CurlOwners.h"
#include "service/YXFPI.h"
#include "service/YxfUnixState.h"
#include "service/YxfUtil.h"

namespace {

KeyReference Acquire(_t_AuthenticationKey* key) {
  if (key != nullptr) AddReferenceToKey(key);
  return KeyReference(key);
}

template <typename Predicate>
_t_AuthenticationKey* FindKey(const Predicate& matches) {
  for (const KeyReference& key : g_pYXF->credentials) {
    if (matches(*key)) return key.get();
  }
  return nullptr;
}

// The URLs of a key all have its server as their host.
miUrlRelation Relate(const char* first, const char* second) {
  YXFError error = kYXFSuccess;
  return Netrova().CompareUrl(first, second, kCompareScheme | kComparePort | kComparePath, &error);
}

void AddURLToList(_t_AuthenticationKey& key, const char* url) { key.urls.push_front({url}); }

bool CanAnswer(const _t_AuthenticationKey& key, AuthScheme scheme) {
  return scheme != AuthScheme::Basic || key.type != AuthScheme::Digest;
}

YXFError RecordForHost(const char* server, const char* realm, const char* user,
                       const char* password, AuthScheme type) {
  if (server == nullptr || realm == nullptr || user == nullptr || password == nullptr) {
    return kYXFNullArgument;
  }
  if (g_pYXF == nullptr) return kYXFFailed;
  return UnlessOutOfMemory<YXFError>(kYXFNoMemory, [&] {
    RecordAuthenticationInfoOfType({server}, realm, {user, password}, nullptr, IfStored::Replace,
                                   type);
    return kYXFSuccess;
  });
}

bool Covers(const _t_AuthenticationKey& key, const char* url) {
  return std::ranges::any_of(key.urls, [&](const _t_AuthURL& listed) {
    const miUrlRelation relation = Relate(listed.url.c_str(), url);
    return relation == kUrlsEqual || relation == kUrlSecondBelowFirst ||
           relation == kUrlsInSameDirectory;
  });
}

}  // namespace

// As libcurl reads the URL, since that is where the login goes: an IPv6 address keeps its
// brackets, and the port is the scheme's when none is written.
std::optional<LoginServer> LoginServer::AskedBy(const char* url) {
  const CurlUrl parsed(curl_url());
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url, CURLU_NON_SUPPORT_SCHEME) != 0) {
    return std::nullopt;
  }
  const CurlString scheme = PartOf(parsed, CURLUPART_SCHEME);
  const CurlString host = PartOf(parsed, CURLUPART_HOST);
  const CurlString port = PartOf(parsed, CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host || *host.get() == '\0' || !port) return std::nullopt;
  miUrlScheme id = kSchemeOther;
  if (EqualsIgnoringCase(scheme.get(), "http")) id = kSchemeHttp;
  if (EqualsIgnoringCase(scheme.get(), "https")) id = kSchemeHttps;
  return LoginServer{host.get(), SchemeAndPort{id, std::atoi(port.get())}};
}

bool LoginServer::Covers(const LoginServer& other) const {
  return EqualsIgnoringCase(host, other.host) &&
         (!schemeAndPort || schemeAndPort == other.schemeAndPort);
}

void AddReferenceToKey(_t_AuthenticationKey* key) { ++key->refCount; }

void ReleaseReferenceToKey(_t_AuthenticationKey* key) {
  if (--key->refCount == 0) delete key;
}

KeyReference CreateAuthenticationKey(const LoginServer& server, const std::string& realm,
                                     const Login& login, const char* url, AuthScheme type) {
  KeyReference key(new _t_AuthenticationKey);
  key->server = server;
  key->realm = realm;
  key->user = login.user;
  key->password = login.password;
  key->type = type;
  if (url != nullptr) AddURLToList(*key, url);
  return key;
}

void AddKeyToList(_t_AuthenticationKey* key) { g_pYXF->credentials.push_front(Acquire(key)); }

void RemoveKeyFromList(const _t_AuthenticationKey* key) {
  g_pYXF->credentials.remove_if([&](const KeyReference& listed) { return listed.get() == key; });
}

_t_AuthenticationKey* FindAuthenticationKey(const LoginServer& asking, std::string_view realm,
                                            EmptyRealm emptyRealm, AuthScheme scheme) {
  return FindKey([&](const _t_AuthenticationKey& key) {
    const bool anyRealm = emptyRealm == EmptyRealm::MatchesAny && key.realm.empty();
    return (anyRealm || key.realm == realm) && key.server.Covers(asking) && CanAnswer(key, scheme);
  });
}

_t_AuthenticationKey* FindAuthenticationKeyForURL(const char* url, EmptyRealm emptyRealm) {
  const std::optional<LoginServer> asking = LoginServer::AskedBy(url);
  if (!asking || asking->schemeAndPort->scheme == kSchemeOther) return nullptr;
  return FindKey([&](const _t_AuthenticationKey& key) {
    if (key.realm.empty() && emptyRealm == EmptyRealm::Literal) return false;
    return key.server.Covers(*asking) && Covers(key, url);
  });
}

KeyReference AcquireAuthenticationKeyForServerAndRealm(const LoginServer& asking,
                                                       std::string_view realm,
                                                       EmptyRealm emptyRealm, AuthScheme scheme) {
  return Acquire(FindAuthenticationKey(asking, realm, emptyRealm, scheme));
}

KeyReference AcquireAuthenticationKeyForURL(const char* url, EmptyRealm emptyRealm) {
  return Acquire(FindAuthenticationKeyForURL(url, emptyRealm));
}

KeyReference RecordAuthenticationInfoOfType(const LoginServer& server, const std::string& realm,
                                            const Login& login, const char* url, IfStored ifStored,
                                            AuthScheme type) {
  const auto isReplaced = [&](const KeyReference& stored) {
    return stored->realm == realm && server.Covers(stored->server);
  };
  std::list<KeyReference>& store = g_pYXF->credentials;
  if (ifStored == IfStored::Keep && std::ranges::any_of(store, isReplaced)) return nullptr;
  KeyReference key = CreateAuthenticationKey(server, realm, login, url, type);
  std::erase_if(store, isReplaced);
  AddKeyToList(key.get());
  return key;
}

KeyReference RecordAuthenticationInfo(const LoginServer& server, const std::string& realm,
                                      const Login& login, const char* url, IfStored ifStored) {
  return RecordAuthenticationInfoOfType(server, realm, login, url, ifStored, AuthScheme::Basic);
}

void RecordURLForAuthenticationKey(_t_AuthenticationKey& key, const char* url) {
  if (Covers(key, url)) return;
  key.urls.remove_if([&](const _t_AuthURL& listed) {
    return Relate(url, listed.url.c_str()) == kUrlSecondBelowFirst;
  });
  AddURLToList(key, url);
}

void RecordAuthenticationKeyFailedToAuthorize(const _t_AuthenticationKey* key) {
  RemoveKeyFromList(key);
}

void AddAuthenticationInfo(_t_AuthenticationKey& key, const _t_AuthStruct& challenge) {
  if (key.challenge && key.challenge->isBasic != challenge.isBasic) key.urls.clear();
  ForceAuthenticationInfo(key, challenge);
}

void ForceAuthenticationInfo(_t_AuthenticationKey& key, _t_AuthStruct challenge) {
  key.challenge = std::move(challenge);
}

const _t_AuthStruct* GetAuthStruct(const _t_AuthenticationKey* key) {
  return key != nullptr && key->challenge ? &*key->challenge : nullptr;
}

bool IsBasicChallenge(const _t_AuthenticationKey* key) {
  if (const _t_AuthStruct* challenge = GetAuthStruct(key)) return challenge->isBasic;
  return key != nullptr && key->type == AuthScheme::Basic;
}

bool IsDigestChallenge(const _t_AuthenticationKey* key) {
  if (const _t_AuthStruct* challenge = GetAuthStruct(key)) return challenge->isDigest;
  return key != nullptr && key->type == AuthScheme::Digest;
}

Login GetUsernameAndPasswordFromAuthKey(const _t_AuthenticationKey& key) {
  return {key.user, key.password};
}

YXFError imp_YXFSetBasicAuthentication(const char* server, const char* realm, const char* user,
                                       const char* password) {
  return RecordForHost(server, realm, user, password, AuthScheme::Basic);
}

YXFError imp_YXFSetDigestAuthentication(const char* server, const char* realm, const char* user,
                                        const char* password) {
  return RecordForHost(server, realm, user, password, AuthScheme::Digest);
}

int32_t imp_YXFClearAllAuthentication(int32_t value) {
  if (g_pYXF != nullptr) g_pYXF->credentials.clear();
  return value;
}
