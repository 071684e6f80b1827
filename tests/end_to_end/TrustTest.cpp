// Whom netrova-host trusts over HTTPS: the server, and a proxy reached over TLS on the way to it.
#include <curl/curl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "host/Folders.h"
#include "support/HostTest.h"
#include "support/Users.h"
#include "support/peers/Apache.h"
#include "support/peers/SecureProxy.h"

namespace {

using namespace peers;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace fs = std::filesystem;

struct Ending {
  std::optional<int> status;
  std::string output;
  std::string errors;
};

// The bundle of certificates that libcurl trusts when it is told of none: the system's.
fs::path SystemBundle() {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(),
                                                                 curl_easy_cleanup);
  const char* path = nullptr;
  curl_easy_getinfo(easy.get(), CURLINFO_CAINFO, &path);
  return path != nullptr ? path : "";
}

void ExpectServed(const Ending& ending, const std::string& document) {
  EXPECT_EQ(ending.status, 0) << ending.errors;
  EXPECT_EQ(ending.output, document);
}

// The certificate-failure line goes to standard output, the program's reason to standard error.
void ExpectRefused(const Ending& ending) {
  EXPECT_EQ(ending.status, 1) << ending.errors;
  EXPECT_THAT(ending.output, StartsWith("SSL Error!!!"));
  EXPECT_THAT(ending.errors, HasSubstr("a certificate that is not trusted"));
}

class TrustTest : public HostTest {
 protected:
  TrustTest() {
    apache.Publish("/a.txt", "trusted");
    TrustOnTheSystem({apache.Certificate()});
  }

  // From the next run on, the system's bundle holds its own certificates and `authorities`.
  void TrustOnTheSystem(std::initializer_list<fs::path> authorities) const {
    std::string bundle = ReadFile(SystemBundle());
    ASSERT_THAT(bundle, HasSubstr("-----BEGIN CERTIFICATE-----"));
    for (const fs::path& authority : authorities) bundle += ReadFile(authority);
    WriteFile(systemBundle, bundle);
  }

  // A viewer's folder whose Cert/curl-ca-bundle.crt holds the certificates at `authorities`.
  fs::path ViewerTrusting(const fs::path& name, std::initializer_list<fs::path> authorities) const {
    std::string bundle;
    for (const fs::path& authority : authorities) bundle += ReadFile(authority);
    return WriteFile(name / "Cert" / "curl-ca-bundle.crt", bundle).parent_path().parent_path();
  }

  // Runs the program on `url`, with `viewer` as the viewer's folder, in a mount namespace where the
  // system's bundle is the one that `TrustOnTheSystem` made.
  Ending Fetch(const std::string& url, const fs::path& viewer,
               const ChildOptions& options = {}) const {
    setenv("ZOLV_INSTALL_DIR", viewer.c_str(), true);
    Command bound = {folder / systemBundle, SystemBundle()};
    const Command program = BuiltProgram("netrova-host", {url});
    bound.insert(bound.end(), program.begin(), program.end());
    ChildProcess child(InMountNamespace(R"(mount --bind "$0" "$1" && shift && exec "$@")", bound),
                       options);
    const std::optional<int> status = child.Wait();
    return {status, child.Output(), child.Errors()};
  }

  const fs::path systemBundle = "system.crt";
  const Apache apache;
  const std::string url = apache.SecureUrl("/a.txt");
  // Not the server's own folder, which belongs to its user and so is shut to the root of a mount
  // namespace.
  const fs::path trustingApache = ViewerTrusting("apache", {apache.Certificate()});
};

// The viewer's folder may hold a bundle of its own, which is then trusted alone.
TEST_F(TrustTest, TrustsTheViewersBundleAloneOrElseTheSystems) {
  const fs::path withoutBundle = folder / "viewer";
  fs::create_directory(withoutBundle);
  ExpectServed(Fetch(url, withoutBundle), "trusted");
  ExpectServed(Fetch(url, trustingApache), "trusted");
  ExpectRefused(Fetch(url, ViewerTrusting("other", {SystemBundle()})));

  TrustOnTheSystem({});
  ExpectRefused(Fetch(url, withoutBundle));
  ExpectServed(Fetch(url, trustingApache), "trusted");
}

// The program runs as another user, whom only root may make it.
class TrustAsAnotherUserTest : private RunsAsRoot, public TrustTest {};

// Only a bundle that is not there lets the system's trust in. One that cannot be looked up, or is
// no regular file, may stand for a viewer's trust that does not vouch for the server; a FIFO would
// hold whoever reads it.
TEST_F(TrustAsAnotherUserTest, KeepsHttpsClosedWhenTheViewersBundleCannotBeLookedUp) {
  const User nobody = Nobody();
  // The program runs as another user, who may pass through the test's folder and has a home in it.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const fs::path home = folder / "home";
  fs::create_directory(home);
  Require(chown(home.c_str(), nobody.id, nobody.group), "chown");
  setenv("XDG_CONFIG_HOME", home.c_str(), true);
  setenv("TMPDIR", home.c_str(), true);

  struct Viewer {
    const char* what;
    bool letsTheSystemIn;
    std::function<void(const fs::path& cert)> make;
  };
  const Viewer viewers[] = {
      {"no Cert folder", true, [](const fs::path&) {}},
      {"Cert a file", true, [](const fs::path& cert) { std::ofstream{cert}; }},
      {"Cert shut to the user", false,
       [](const fs::path& cert) {
         fs::create_directory(cert);
         std::ofstream(cert / "curl-ca-bundle.crt") << ReadFile(SystemBundle());
         fs::permissions(cert, fs::perms::owner_all);
       }},
      {"a link that goes round", false,
       [](const fs::path& cert) {
         fs::create_directory(cert);
         fs::create_symlink("curl-ca-bundle.crt", cert / "curl-ca-bundle.crt");
       }},
      {"a FIFO", false,
       [](const fs::path& cert) {
         fs::create_directory(cert);
         Require(mkfifo((cert / "curl-ca-bundle.crt").c_str(), S_IRUSR | S_IWUSR | S_IROTH),
                 "mkfifo");
       }},
  };
  for (const Viewer& each : viewers) {
    SCOPED_TRACE(each.what);
    const fs::path viewer = folder / each.what;
    fs::create_directory(viewer);
    each.make(viewer / "Cert");
    const Ending ending = Fetch(url, viewer, {.user = nobody.id});
    if (each.letsTheSystemIn) {
      ExpectServed(ending, "trusted");
    } else {
      ExpectRefused(ending);
    }
  }
}

// A proxy that the program reaches over TLS sees every request, its cookies and its logins.
TEST_F(TrustTest, JudgesAnHttpsProxyByTheServersTrust) {
  const SecureProxy proxy;
  WriteFile(host::UserFolder() / "preferences.ini",
            "[UnixYXFPreferences]\nIsDirectConnection=0\nProxyName=https://127.0.0.1\nProxyPort=" +
                std::to_string(proxy.PortNumber()) + "\n");
  const std::string plainUrl = apache.Publish("/plain.txt", "plain");

  TrustOnTheSystem({apache.Certificate(), proxy.Certificate()});
  const fs::path unreadable = folder / "unreadable";
  fs::create_directories(unreadable / "Cert");
  Require(mkfifo((unreadable / "Cert" / "curl-ca-bundle.crt").c_str(), S_IRUSR | S_IWUSR),
          "mkfifo");
  for (const fs::path& viewer : {trustingApache, unreadable}) {
    for (const std::string& each : {plainUrl, url}) ExpectRefused(Fetch(each, viewer));
  }
  EXPECT_THAT(proxy.Log(), AllOf(Not(HasSubstr("GET ")), Not(HasSubstr("CONNECT "))));

  TrustOnTheSystem({});
  const fs::path viewer = ViewerTrusting("viewer", {apache.Certificate(), proxy.Certificate()});
  ExpectServed(Fetch(plainUrl, viewer), "plain");
  ExpectServed(Fetch(url, viewer), "trusted");
  EXPECT_TRUE(
      Eventually([&] { return proxy.Log().find("CONNECT localhost:") != std::string::npos; }));
  EXPECT_THAT(proxy.Log(), HasSubstr("GET " + plainUrl));
}

}  // namespace
