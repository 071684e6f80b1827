#include "support/peers/SecureProxy.h"

#include <sstream>

namespace peers {
namespace {

constexpr const char* kModules[] = {"mpm_event",  "authz_core",    "proxy",
                                    "proxy_http", "proxy_connect", "ssl"};

constexpr const char* kSettings = R"(
ServerName 127.0.0.1
ServerRoot ${folder}
DefaultRuntimeDir ${folder}
PidFile pid
ErrorLog /dev/stderr
LogLevel crit
CustomLog /dev/stdout "%r"

Listen ${authority}
SSLEngine On
SSLCertificateFile proxy.crt
SSLCertificateKeyFile proxy.key
ProxyRequests On
AllowCONNECT 1-65535
)";

}  // namespace

SecureProxy::SecureProxy() {
  daemon.MakeCertificate("IP:127.0.0.1", daemon.Folder() / "proxy.key", Certificate());
  std::ostringstream text;
  for (const char* module : kModules) {
    text << "LoadModule " << module << "_module /usr/lib/apache2/modules/mod_" << module << ".so\n";
  }
  text << "Define folder " << daemon.Folder() << '\n'
       << "Define authority " << port.Authority() << '\n'
       << kSettings;
  // With -X all threads live in one process, so that no worker can be left behind.
  daemon.Start({"apache2", "-X", "-f", daemon.Write("apache.conf", text.str())}, port);
}

}  // namespace peers
