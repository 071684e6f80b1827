// Stands in front of the C library's resolver, so that no test asks a name server. The name
// "slow.test" is loopback after a moment's thought, "wiki.test" in any case is loopback at once,
// and no other name under .test exists.
#include <dlfcn.h>
#include <glib.h>
#include <netdb.h>

#include <chrono>
#include <string_view>
#include <thread>

#include "zolvane/types.h"

extern "C" ZOLV_EXPORT int getaddrinfo(const char* name, const char* service, const addrinfo* hints,
                                       addrinfo** result) {
  if (name != nullptr && g_ascii_strcasecmp(name, "wiki.test") == 0) {
    name = "127.0.0.1";
  } else if (name != nullptr && std::string_view(name).ends_with(".test")) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (std::string_view(name) != "slow.test") return EAI_NONAME;
    name = "127.0.0.1";
  }
  const auto next = reinterpret_cast<decltype(&getaddrinfo)>(dlsym(RTLD_NEXT, "getaddrinfo"));
  return next(name, service, hints, result);
}
