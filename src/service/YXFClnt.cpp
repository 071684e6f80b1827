#include "service/YXFClnt.h"

#include <algorithm>
#include <utility>

#include "common/Guard.h"
#include "common/HostOwners.h"
#include "service/YXFTmOut.h"
#include "service/YxfUnixState.h"

namespace {

constexpr int32_t kDefaultValue3 = 10;

std::optional<Login> AskClient(YXFClientId id, YXFLoginProc _t_YXFClientData::*field,
                               const LoginPrompt& prompt) {
  _t_YXFClientData* client = GetClientData(id);
  if (client == nullptr || client->*field == nullptr) return std::nullopt;

  const YXFLoginProc callback = client->*field;
  const ZSBool allowModal = std::exchange(client->allowModal, false);
  char* user = nullptr;
  char* password = nullptr;
  const ZSErrorCode error = Guarded([&] {
    callback(prompt.server.c_str(), prompt.realm.c_str(), &user, &password, prompt.refusals,
             prompt.prompts++, prompt.clientValue);
  });
  AllowModalProcessing(id, allowModal);

  const HostString givenUser(user);
  const HostString givenPassword(password);
  if (error != kErrNone || !givenUser || !givenPassword) return std::nullopt;
  return Login{user, password};
}

}  // namespace

_t_YXFClientData* GetClientData(YXFClientId id) {
  if (g_pYXF == nullptr) return nullptr;
  const auto found = std::ranges::find(g_pYXF->clients, id, &_t_YXFClientData::id);
  return found != g_pYXF->clients.end() ? &*found : nullptr;
}

const YXFTimeoutData* GetClientTimeoutData(const _t_YXFClientData& client) {
  return client.hasTimeouts ? &client.timeouts : nullptr;
}

std::optional<Login> GetBasicAuthKeyFromClient(YXFClientId id, const LoginPrompt& prompt) {
  return AskClient(id, &_t_YXFClientData::basicCallback, prompt);
}

std::optional<Login> GetDigestAuthKeyFromClient(YXFClientId id, const LoginPrompt& prompt) {
  return AskClient(id, &_t_YXFClientData::digestCallback, prompt);
}

YXFClientId AddClient(void* value1, const void* acceptTypes, int32_t value3) {
  if (g_pYXF == nullptr) return kYXFNoClient;
  return UnlessOutOfMemory<YXFClientId>(kYXFNoClient, [&] {
    g_pYXF->clients.push_front({.id = g_pYXF->nextClientId,
                                .value1 = value1,
                                .acceptTypes = acceptTypes,
                                .value3 = value3 < 1 ? kDefaultValue3 : value3});
    return g_pYXF->nextClientId++;
  });
}

YXFClientId DeleteClient(YXFClientId id) {
  if (_t_YXFClientData* client = GetClientData(id)) {
    FreeTimeoutDataConstituents(client->timeouts);
    g_pYXF->clients.remove_if([&](const _t_YXFClientData& each) { return each.id == id; });
  }
  return id;
}

ZSBool SetClientTimeouts(YXFClientId id, const YXFTimeoutData* timeouts) {
  _t_YXFClientData* client = GetClientData(id);
  if (client == nullptr || timeouts == nullptr) return false;
  YXFTimeoutData earlier = client->timeouts;
  if (!CopyTimeoutData(*timeouts, client->timeouts)) return false;
  FreeTimeoutDataConstituents(earlier);
  client->hasTimeouts = true;
  return true;
}

YXFClientId imp_YXFUsePlatformAuthentication(YXFClientId) { RaiseError(kErrBareGeneral); }
