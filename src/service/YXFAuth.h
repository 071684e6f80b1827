// The store of logins, which all clients share. The service must be running, except for the
// exported procedures, which netrova.h describes.
#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string>

#include "service/YXFAuthChallenge.h"
#include "service/YXFClnt.h"

struct _t_AuthURL {
  std::string url;
};

// Where a login goes: the root of its protection space (RFC 7235, section 2.2). A login that a
// response asked for is bound to that response's scheme and port; one stored for a host serves it
// on every scheme and port.
struct LoginServer {
  struct SchemeAndPort {
    miUrlScheme scheme = kSchemeOther;
    int32_t port = 0;
    bool operator==(const SchemeAndPort&) const = default;
  };

  // Of the URL that asked; nothing when it has no host.
  static std::optional<LoginServer> AskedBy(const char* url);

  // Whether a login for this server goes to `other` as well.
  bool Covers(const LoginServer& other) const;

  std::string host;
  std::optional<SchemeAndPort> schemeAndPort = std::nullopt;  // Every one, when none.
};

// A login for a server and realm. The store and each file that uses it hold a reference.
struct _t_AuthenticationKey {
  int32_t refCount = 1;
  LoginServer server;
  std::string realm;  // The empty one can stand for any.
  std::string user;
  std::string password;
  std::list<_t_AuthURL> urls;  // Where it has been asked for, newest first.
  // What the login was given for. One given for Digest is never sent in the clear.
  AuthScheme type = AuthScheme::Basic;
  std::optional<_t_AuthStruct> challenge;  // The one that it answered last.
};

void AddReferenceToKey(_t_AuthenticationKey* key);
void ReleaseReferenceToKey(_t_AuthenticationKey* key);

struct ReleaseAuthenticationKey {
  void operator()(_t_AuthenticationKey* key) const { ReleaseReferenceToKey(key); }
};
using KeyReference = std::unique_ptr<_t_AuthenticationKey, ReleaseAuthenticationKey>;

// Whether a key with the empty realm stands for any realm in a search.
enum class EmptyRealm : bool { Literal, MatchesAny };
enum class IfStored : bool { Keep, Replace };

// A key outside the store. `url` may be null, here and below.
KeyReference CreateAuthenticationKey(const LoginServer& server, const std::string& realm,
                                     const Login& login, const char* url, AuthScheme type);
void AddKeyToList(_t_AuthenticationKey* key);
void RemoveKeyFromList(const _t_AuthenticationKey* key);

// A key that may answer a challenge of that scheme from that server. Hosts are compared without
// regard to ASCII case, realms exactly.
_t_AuthenticationKey* FindAuthenticationKey(const LoginServer& asking, std::string_view realm,
                                            EmptyRealm emptyRealm, AuthScheme scheme);
// A key that was asked for in the URL's folder or above it, with the same scheme, host and port.
_t_AuthenticationKey* FindAuthenticationKeyForURL(const char* url, EmptyRealm emptyRealm);
KeyReference AcquireAuthenticationKeyForServerAndRealm(const LoginServer& asking,
                                                       std::string_view realm,
                                                       EmptyRealm emptyRealm, AuthScheme scheme);
KeyReference AcquireAuthenticationKeyForURL(const char* url, EmptyRealm emptyRealm);

// Stores a new key in place of those of the same realm whose servers `server` covers. Null, and
// nothing changed, when there is such a key and it is to be kept.
KeyReference RecordAuthenticationInfoOfType(const LoginServer& server, const std::string& realm,
                                            const Login& login, const char* url, IfStored ifStored,
                                            AuthScheme type);
KeyReference RecordAuthenticationInfo(const LoginServer& server, const std::string& realm,
                                      const Login& login, const char* url, IfStored ifStored);
// Adds the URL unless the key covers it already, in place of those that it covers.
void RecordURLForAuthenticationKey(_t_AuthenticationKey& key, const char* url);
void RecordAuthenticationKeyFailedToAuthorize(const _t_AuthenticationKey* key);

// Notes the challenge that the key answers. When that changes its scheme, the key forgets its URLs,
// so that a password which they were only ever given as a digest never goes to them in the clear.
void AddAuthenticationInfo(_t_AuthenticationKey& key, const _t_AuthStruct& challenge);
// Only stores the challenge.
void ForceAuthenticationInfo(_t_AuthenticationKey& key, _t_AuthStruct challenge);

// All three take null.
const _t_AuthStruct* GetAuthStruct(const _t_AuthenticationKey* key);
bool IsBasicChallenge(const _t_AuthenticationKey* key);
bool IsDigestChallenge(const _t_AuthenticationKey* key);

Login GetUsernameAndPasswordFromAuthKey(const _t_AuthenticationKey& key);

YXFError imp_YXFSetBasicAuthentication(const char* server, const char* realm, const char* user,
                                       const char* password);
YXFError imp_YXFSetDigestAuthentication(const char* server, const char* realm, const char* user,
                                        const char* password);
inline constexpr auto imp_YXFSetNTLMAuthentication = imp_YXFSetBasicAuthentication;
int32_t imp_YXFClearAllAuthentication(int32_t value);
