// The plug-ins that have registered with the service. netrova.h describes the exported procedures.
#pragma once

#include <optional>
#include <string>

#include "netrova/netrova.h"

struct _t_YXFClientData {
  YXFClientId id = 0;
  void* value1 = nullptr;
  const void* acceptTypes = nullptr;
  int32_t value3 = 0;
  ZSBool allowModal = true;  // Off while one of its login callbacks runs.
  ZSBool hasTimeouts = false;
  YXFTimeoutData timeouts = {};
  ZSBool useBasic = false;
  YXFLoginProc basicCallback = nullptr;
  ZSBool useDigest = false;
  YXFLoginProc digestCallback = nullptr;
  ZSBool useNTLM = false;
  YXFLoginProc ntlmCallback = nullptr;
  ZSBool useCookieCache = true;
};

// Null for an id that is not registered. Any callback may delete the client, so keep the id and
// not the pointer.
_t_YXFClientData* GetClientData(YXFClientId id);
// Null when the client has set none.
const YXFTimeoutData* GetClientTimeoutData(const _t_YXFClientData& client);

struct Login {
  std::string user;
  std::string password;
};

// What a login callback is told.
struct LoginPrompt {
  const std::string& server;
  const std::string& realm;
  int32_t refusals;
  int32_t& prompts;  // Counted up by each call.
  void* clientValue;
};

// Nothing when there is no such client or callback, or when the callback declines or raises.
std::optional<Login> GetBasicAuthKeyFromClient(YXFClientId id, const LoginPrompt& prompt);
std::optional<Login> GetDigestAuthKeyFromClient(YXFClientId id, const LoginPrompt& prompt);

YXFClientId AddClient(void* value1, const void* acceptTypes, int32_t value3);
YXFClientId DeleteClient(YXFClientId id);
ZSBool SetClientTimeouts(YXFClientId id, const YXFTimeoutData* timeouts);
YXFClientId imp_YXFUsePlatformAuthentication(YXFClientId id);

template <auto field, typename Value>
YXFClientId SetClientField(YXFClientId id, Value value) {
  if (_t_YXFClientData* client = GetClientData(id)) client->*field = value;
  return id;
}

template <ZSBool _t_YXFClientData::*field>
inline constexpr auto kSwitchSetter = SetClientField<field, ZSBool>;
template <YXFLoginProc _t_YXFClientData::*field>
inline constexpr auto kCallbackSetter = SetClientField<field, YXFLoginProc>;

inline constexpr auto AllowModalProcessing = kSwitchSetter<&_t_YXFClientData::allowModal>;
inline constexpr auto imp_YXFUseBasicAuthentication = kSwitchSetter<&_t_YXFClientData::useBasic>;
inline constexpr auto imp_YXFUseDigestAuthentication = kSwitchSetter<&_t_YXFClientData::useDigest>;
inline constexpr auto imp_YXFUseNTLMAuthentication = kSwitchSetter<&_t_YXFClientData::useNTLM>;
inline constexpr auto imp_YXFUseCookieCache = kSwitchSetter<&_t_YXFClientData::useCookieCache>;
inline constexpr auto imp_YXFSetBasicAuthenticationCB =
    kCallbackSetter<&_t_YXFClientData::basicCallback>;
inline constexpr auto imp_YXFSetDigestAuthenticationCB =
    kCallbackSetter<&_t_YXFClientData::digestCallback>;
inline constexpr auto imp_YXFSetNTLMAuthenticationCB =
    kCallbackSetter<&_t_YXFClientData::ntlmCallback>;
inline constexpr auto SetClientAcceptTypes =
    SetClientField<&_t_YXFClientData::acceptTypes, const void*>;
