#include "common/ProxyPreferences.h"

#include "common/Guard.h"
#include "zolvane/userinterface.h"

namespace {

constexpr const char* kSection = "UnixYXFPreferences";
constexpr const char* kHostKey = "ProxyName";
constexpr const char* kPortKey = "ProxyPort";
constexpr const char* kIsDirectKey = "IsDirectConnection";

}  // namespace

ZSErrorCode ReadProxyPreferences(ProxyPreferences& preferences) {
  return Guarded([&] {
    preferences.host.reset(ZolvView_GetPrefString(kSection, kHostKey));
    preferences.port = ZolvView_GetPrefInt(kSection, kPortKey, ProxyPreferences::kDefaultPort);
    preferences.isDirect = ZolvView_GetPrefInt(kSection, kIsDirectKey, true);
  });
}

void WriteProxyPreferences(const ProxyPreferences& preferences) {
  ZolvViewUserInterface_SetPrefString(kSection, kHostKey, preferences.host.get());
  ZolvViewUserInterface_SetPrefInt(kSection, kPortKey, preferences.port);
  ZolvViewUserInterface_SetPrefInt(kSection, kIsDirectKey, preferences.isDirect);
}
