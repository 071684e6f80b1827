/*
 * Runs apache2 from a folder that it fills itself, so that nothing of the machine's own Apache
 * setup is read beyond its modules. The constructor first writes the certificate, the key and the
 * login files, then the configuration that names them, and last starts the server. Documents are
 * plain files below "documents" in the daemon's folder, and the URL helpers and the file helpers
 * translate the same path to either side.
 */
#include "support/peers/Apache.h"

#include <glib.h>

#include <iomanip>
#include <sstream>

#include "host/GlibOwners.h"

namespace peers {
namespace {

// Configuration() uses each name twice: "dav" loads dav_module from mod_dav.so.
constexpr const char* kModules[] = {
    "mpm_event",  "alias", "auth_basic", "auth_digest", "authn_core", "authn_file", "authz_core",
    "authz_user", "dav",   "dav_fs",     "headers",     "mime",       "ssl"};

// Apache itself replaces each ${name} from the Define lines that Configuration() puts in front.
// Relative names such as "locks" or "key.pem" start at ServerRoot, the daemon's folder. One child
// with 256 threads gives the 256 workers, so the three limits have to change together.
constexpr const char* kSettings = R"(
ServerName localhost
ServerRoot ${folder}
DefaultRuntimeDir ${folder}
PidFile pid
ErrorLog /dev/stderr
DocumentRoot documents
EnableSendfile On

ServerLimit 1
ThreadLimit 256
ThreadsPerChild 256
MaxRequestWorkers 256
ListenBacklog 1024
MaxKeepAliveRequests 0
KeepAliveTimeout 60
LimitRequestBody 0

TypesConfig /dev/null
AddType application/pdf .pdf
AddType text/plain .txt
RedirectMatch 307 ^/moved(/.*) $1

DavLockDB locks
<Directory ${folder}/documents>
  Dav On
</Directory>
<Location /traced/>
  Header set Content-Type "expr=text/plain; port=%{REMOTE_PORT}"
</Location>
<Location /basic/>
  AuthType Basic
  AuthName "${realm}"
  AuthUserFile basic-logins
  Require valid-user
</Location>
<Location /digest/>
  AuthType Digest
  AuthName "${realm}"
  AuthUserFile digest-logins
  Require valid-user
</Location>

Listen ${plain}
Listen ${secure}
<VirtualHost ${secure}>
  SSLEngine On
  SSLCertificateFile ${certificate}
  SSLCertificateKeyFile key.pem
</VirtualHost>
)";

// The form "{SHA}" of a password file: the Base64 of the password's SHA-1.
std::string HashedPassword(const char* password) {
  const std::unique_ptr<GChecksum, host::FreedBy<g_checksum_free>> sum(
      g_checksum_new(G_CHECKSUM_SHA1));
  g_checksum_update(sum.get(), reinterpret_cast<const guchar*>(password), -1);
  // The raw 20 bytes of the digest are encoded, not its hexadecimal text.
  guint8 digest[20];
  gsize size = sizeof digest;
  g_checksum_get_digest(sum.get(), digest, &size);
  return std::string("{SHA}") + host::GlibString(g_base64_encode(digest, size)).get();
}

std::string Md5(const std::string& text) {
  return host::GlibString(g_compute_checksum_for_string(G_CHECKSUM_MD5, text.c_str(), -1)).get();
}

}  // namespace

Apache::Apache() {
  MakeCertificate();
  WriteLogins();
  // A WebDAV PUT does not make missing parent folders, so these exist before the first request.
  daemon.MakeFolder("documents/basic");
  daemon.MakeFolder("documents/digest");
  // With -X all threads live in one process, so that no worker can be left behind.
  daemon.Start({"apache2", "-X", "-f", daemon.Write("apache.conf", Configuration())}, secure);
}

std::string Apache::SecureUrl(std::string_view path, std::string_view host) const {
  return ("https://" + std::string(host) + ":" + std::to_string(secure.Number())).append(path);
}

std::string Apache::Publish(std::string_view path, std::string_view bytes) const {
  // Daemon::Write wants a name relative to its folder: "/basic/a.pdf" becomes
  // "documents/basic/a.pdf".
  daemon.Write(FileOf(path).lexically_relative(daemon.Folder()), bytes);
  return Url(path);
}

std::filesystem::path Apache::FileOf(std::string_view path) const {
  // The leading slash has to go, since appending an absolute path would replace the folder in
  // front of it. An empty `path` throws.
  return daemon.Folder() / "documents" / path.substr(1);
}

std::filesystem::path Apache::Certificate() const {
  return daemon.Folder() / "Cert" / "curl-ca-bundle.crt";
}

void Apache::MakeCertificate() const {
  daemon.MakeFolder("Cert");
  daemon.MakeCertificate("DNS:localhost", daemon.Folder() / "key.pem", Certificate());
}

void Apache::WriteLogins() const {
  const std::string user = std::string(kUser) + ":";
  // A digest login is found by user and realm together, so the realm here has to equal the
  // AuthName of the configuration; both come from kRealm. The line reads "reader:Reading room:"
  // and then the hash, which covers that same prefix and the password.
  const std::string userAndRealm = user + kRealm + ":";
  daemon.Write("basic-logins", user + HashedPassword(kPassword) + "\n");
  daemon.Write("digest-logins", userAndRealm + Md5(userAndRealm + kPassword) + "\n");
}

std::string Apache::Configuration() const {
  std::ostringstream text;
  for (const char* module : kModules) {
    text << "LoadModule " << module << "_module /usr/lib/apache2/modules/mod_" << module << ".so\n";
  }
  // The definitions precede the settings that use them. Streaming a path puts it in quotes, as
  // std::quoted does for the realm, whose space would otherwise split it into two arguments.
  text << "Define folder " << daemon.Folder() << '\n'
       << "Define certificate " << Certificate() << '\n'
       << "Define realm " << std::quoted(kRealm) << '\n'
       << "Define plain " << plain.Authority() << '\n'
       << "Define secure " << secure.Authority() << '\n'
       << kSettings;
  return text.str();
}

}  // namespace peers
