#include "host/program/Fetch.h"

#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <system_error>

#include "host/GlibOwners.h"
#include "host/client/File.h"
#include "host/client/HostHeap.h"
#include "host/client/Tables.h"
#include "host/program/Messages.h"
#include "host/program/Output.h"
#include "host/program/Progress.h"

namespace program {
namespace {

constexpr int32_t kFirstErrorStatus = 400;
constexpr size_t kUploadPieceSize = 1 << 20;

client::File Open(const Options& options) {
  const YXFOpenData data = {sizeof data, options.url.c_str(), options.verb.c_str(), nullptr};
  ZSPathName path = client::MakePathName(data);
  if (path == nullptr) throw std::runtime_error("the URL is malformed");
  client::File file(path, options.uploadFile ? kZSFileRead | kZSFileWrite : kZSFileRead);
  if (file.OpenError() != kErrNone) throw std::runtime_error(WhyNotOpened(file.OpenError()));
  return file;
}

void AddHeaders(const client::File& file, const Options& options) {
  if (file.Urls().empty()) return;  // A file: URL has no use for them.
  if (!options.headers.empty() && (options.verb == "GET" || options.verb == "PUT")) {
    Complain("warning: the plug-in sends no extra headers with " + options.verb);
  }
  for (const Header& header : options.headers) {
    if (!file.AddHeader(header.name.c_str(), header.value.c_str())) throw std::bad_alloc();
  }
  if (options.cookie && !file.SetCookie(options.cookie->c_str())) throw std::bad_alloc();
}

void AddBody(const client::File& file, const std::string& name) {
  const std::unique_ptr<FILE, host::FreedBy<fclose>> source(std::fopen(name.c_str(), "rb"));
  std::vector<char> piece(kUploadPieceSize);
  while (source != nullptr && !std::ferror(source.get())) {
    if (std::feof(source.get())) return;
    const size_t count = std::fread(piece.data(), 1, piece.size(), source.get());
    if (file.Write({piece.data(), count}) != kErrNone) {
      throw std::runtime_error(name + " is too large to send");
    }
  }
  const int error = errno;
  throw std::system_error(error, std::generic_category(), "cannot read " + name);
}

// A login of -u, and the file whose own server it is for. No exception may pass through the
// service, so what the callback could not do waits here for the read to end.
struct LoginOffer {
  const Login& login;
  const client::File& file;
  std::exception_ptr failure = nullptr;
};

bool HostIs(const std::string& url, std::string_view host) {
  miUrlParts parts = {};
  return client::FindNetrova()->CrackUrl(url.c_str(), &parts) == kYXFSuccess &&
         host.size() == static_cast<size_t>(parts.hostLength) &&
         g_ascii_strncasecmp(host.data(), parts.host, host.size()) == 0;
}

bool AtSameServer(const std::string& first, const std::string& second) {
  constexpr uint32_t kServer = kCompareScheme | kCompareHost | kComparePort;
  YXFError error = kYXFSuccess;
  return client::FindNetrova()->CompareUrl(first.c_str(), second.c_str(), kServer, &error) ==
         kUrlsEqual;
}

// The service names only the host that asks, and the file's list of URLs tells the rest: while
// every URL that the file has met is at the scheme, host and port of its own, so is the one that
// asks. A full list may have left redirects out, and so may a list without room for a long URL:
// then the host that asks must still be the own one, but another port of it would go unseen.
bool AskedByOwnServer(const client::File& file, std::string_view host) {
  const std::vector<std::string> urls = file.Urls();
  if (urls.empty() || urls.size() == kYXFMaxRedirectEntries) return false;
  return HostIs(urls.front(), host) && std::ranges::all_of(urls, [&](const std::string& url) {
           return AtSameServer(urls.front(), url);
         });
}

// Such as "http://localhost:8000".
std::string ServerOf(const std::string& url) {
  miUrlParts parts = {};
  if (client::FindNetrova()->CrackUrl(url.c_str(), &parts) != kYXFSuccess) return url;
  return std::string(parts.scheme, parts.schemeLength) + "://" +
         std::string(parts.host, parts.hostLength) + ":" + std::to_string(parts.port);
}

// A second call means that the server refused what the first one gave.
ZSBool GiveLoginToOwnServer(const char* server, const char*, char** user, char** password, int32_t,
                            int32_t prompts, void* clientValue) {
  auto& offer = *static_cast<LoginOffer*>(clientValue);
  const Login& login = offer.login;
  try {
    if (prompts > 0 || !AskedByOwnServer(offer.file, server)) return false;
    const std::string prompt = PasswordPrompt(login.user, ServerOf(offer.file.Urls().front()));
    const char* secret = login.password ? login.password->c_str() : getpass(prompt.c_str());
    if (secret == nullptr) return false;
    *user = client::GiveText(login.user);
    *password = client::GiveText(secret);
    return true;
  } catch (...) {
    offer.failure = std::current_exception();
    return false;
  }
}

void OfferLogin(LoginOffer& offer) {
  const NetrovaTable& netrova = *client::FindNetrova();
  const YXFClientId id = netrova.AddClient(nullptr, nullptr, 0);
  netrova.UseBasicAuthentication(id, true);
  netrova.SetBasicAuthenticationCB(id, GiveLoginToOwnServer);
  netrova.UseDigestAuthentication(id, true);
  netrova.SetDigestAuthenticationCB(id, GiveLoginToOwnServer);
  netrova.AttachClient(offer.file.Handle(), id, &offer);
}

ZSErrorCode CopyBody(const client::File& file, Output& output, const Options& options) {
  Progress progress(isatty(STDERR_FILENO) && !output.IsTerminal());
  const auto storage = std::make_unique_for_overwrite<char[]>(options.chunkSize);
  const std::span buffer(storage.get(), options.chunkSize);
  while (true) {
    const auto [bytes, error] = options.async ? file.ReadInMainLoop(buffer) : file.Read(buffer);
    output.Write({buffer.data(), bytes});
    progress.Add(bytes);
    if (error != kErrNone || bytes == 0) return error;
  }
}

}  // namespace

void Fetch(const Options& options) {
  const client::File file = Open(options);
  AddHeaders(file, options);
  if (options.uploadFile) AddBody(file, *options.uploadFile);
  std::optional<LoginOffer> login;
  if (options.login) OfferLogin(login.emplace(LoginOffer{*options.login, file}));

  Output output(options.outputFile);
  const ZSErrorCode error = CopyBody(file, output, options);
  if (login && login->failure) std::rethrow_exception(login->failure);
  if (options.verbose) Describe(file);
  if (error != kErrNone) throw std::runtime_error(WhyNotRead(error, file.Status()));
  if (file.Status() >= kFirstErrorStatus) throw std::runtime_error(WhyRefused(file.Status()));
  output.Finish();
}

}  // namespace program
