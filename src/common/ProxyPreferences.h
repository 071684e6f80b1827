// The user's choice of proxy, which the preferences panel writes and every transfer reads.
#pragma once

#include "common/HostOwners.h"

struct ProxyPreferences {
  HostString host;  // Null when none is set.
  int32_t port = 1080;
  int32_t isDirect = true;
};

ProxyPreferences ReadProxyPreferences();
void WriteProxyPreferences(const ProxyPreferences& preferences);
