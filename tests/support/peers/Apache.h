// Apache on two loopback ports, one plain and one with TLS, which serve the same documents.
#pragma once

#include <string>
#include <string_view>

#include "support/peers/Daemon.h"

namespace peers {

// Every path takes GET and PUT. Those below /basic/ and /digest/ need the login given here, and
// /moved/X is redirected to /X with status 307. The media type of a document below /traced/ is
// "text/plain; port=N", where N is the port that the request came from.
class Apache {
 public:
  static constexpr const char* kRealm = "Reading room";
  static constexpr const char* kUser = "reader";
  static constexpr const char* kPassword = "open sesame";

  Apache();

  // Each `path` begins with a slash.
  std::string Url(std::string_view path) const { return plain.Url(path); }
  // The certificate names "localhost" and nothing else.
  std::string SecureUrl(std::string_view path, std::string_view host = "localhost") const;

  // Stores a document, and answers its plain URL.
  std::string Publish(std::string_view path, std::string_view bytes) const;
  std::filesystem::path FileOf(std::string_view path) const;

  // An application folder, for ZOLV_INSTALL_DIR, that trusts this server's certificate alone.
  const std::filesystem::path& TrustingFolder() const { return daemon.Folder(); }
  std::filesystem::path Certificate() const;

 private:
  void MakeCertificate() const;
  void WriteLogins() const;
  std::string Configuration() const;

  Port plain;
  Port secure;
  Daemon daemon;
};

}  // namespace peers
