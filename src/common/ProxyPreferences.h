// The user's choice of proxy, which the preferences panel writes and every transfer reads.
#pragma once

#include "common/HostOwners.h"

struct ProxyPreferences {
  static constexpr int32_t kDefaultPort = 1080;

  HostString host;  // Null when none is set.
  int32_t port = kDefaultPort;
  int32_t isDirect = true;
};

// Fails when memory is short, and then leaves `preferences` as it is.
[[nodiscard]] ZSErrorCode ReadProxyPreferences(ProxyPreferences& preferences);
void WriteProxyPreferences(const ProxyPreferences& preferences);
