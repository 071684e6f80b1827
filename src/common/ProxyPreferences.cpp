#include "common/ProxyPreferences.h"

#include "zolvane/userinterface.h"

namespace {

constexpr const char* kSection = "UnixYXFPreferences";
constexpr const char* kHostKey = "ProxyName";
constexpr const char* kPortKey = "ProxyPort";
constexpr const char* kIsDirectKey = "IsDirectConnection";

}  // namespace

ProxyPreferences ReadProxyPreferences() {
  ProxyPreferences preferences;
  preferences.host.reset(ZolvView_GetPrefString(kSection, kHostKey));
  preferences.port = ZolvView_GetPrefInt(kSection, kPortKey, preferences.port);
  preferences.isDirect = ZolvView_GetPrefInt(kSection, kIsDirectKey, preferences.isDirect);
  return preferences;
}

void WriteProxyPreferences(const ProxyPreferences& preferences) {
  ZolvViewUserInterface_SetPrefString(kSection, kHostKey, preferences.host.get());
  ZolvViewUserInterface_SetPrefInt(kSection, kPortKey, preferences.port);
  ZolvViewUserInterface_SetPrefInt(kSection, kIsDirectKey, preferences.isDirect);
}
