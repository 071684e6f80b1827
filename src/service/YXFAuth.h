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

// A login for a server and realm. The store and each file that uses it hold a reference.
struct _t_AuthenticationKey {
  int32_t refCount = 1;
  std::string server;
  std::string realm;  // The empty one can stand for any.
  std::string user;
  std::string password;
  std::list<_t_AuthURL> urls;  // Where it has been asked for, newest first.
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
KeyReference CreateAuthenticationKey(const std::string& server, const std::string& realm,
                                     const Login& login, const char* url, AuthScheme type);
void AddKeyToList(_t_AuthenticationKey* key);
void RemoveKeyFromList(const _t_AuthenticationKey* key);

// Servers are compared without regard to case, realms exactly.
_t_AuthenticationKey* FindAuthenticationKey(std::string_view server, std::string_view realm,
                                            EmptyRealm emptyRealm);
// A key that was asked for in the URL's folder or above it, with the same scheme, host and port.
_t_AuthenticationKey* FindAuthenticationKeyForURL(const char* url, EmptyRealm emptyRealm);
KeyReference AcquireAuthenticationKeyForServerAndRealm(std::string_view server,
                                                       std::string_view realm,
                                                       EmptyRealm emptyRealm);
KeyReference AcquireAuthenticationKeyForURL(const char* url, EmptyRealm emptyRealm);

// Stores a new key. Null when the server and realm have one that is to be kept.
KeyReference RecordAuthenticationInfoOfType(const std::string& server, const std::string& realm,
                                            const Login& login, const char* url, IfStored ifStored,
                                            AuthScheme type);
KeyReference RecordAuthenticationInfo(const std::string& server, const std::string& realm,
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
inline constexpr auto imp_YXFSetDigestAuthentication = imp_YXFSetBasicAuthentication;
inline constexpr auto imp_YXFSetNTLMAuthentication = imp_YXFSetBasicAuthentication;
int32_t imp_YXFClearAllAuthentication(int32_t value);
