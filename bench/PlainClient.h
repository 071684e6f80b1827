// The yardstick: libcurl at its best, with the buffer sizes that the module gives it.
#pragma once

#include <curl/curl.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/Client.h"
#include "host/GlibOwners.h"

namespace bench {

// One easy handle serves all the transfers that come one after another.
class PlainClient : public Client {
 public:
  explicit PlainClient(std::filesystem::path trustedCertificate);

  // Transfers from now on have the cookies that the file holds now. It is read once, as by a
  // program that keeps its easy handle.
  void UseCookieFile(const std::filesystem::path& file);

  std::string Get(const std::string& url, Tally tally) override;
  void GetAtOnce(std::span<const std::string> urls, Tally each) override;
  void Put(const std::string& url, std::string_view body) override;

 private:
  using Easy = std::unique_ptr<CURL, host::FreedBy<curl_easy_cleanup>>;

  Easy NewEasy() const;
  void SetUp(CURL* handle) const;
  void GiveCookies(CURL* handle) const;

  std::filesystem::path trustedCertificate;
  std::vector<std::string> cookies;
  Easy easy;
  std::unique_ptr<CURLM, host::FreedBy<curl_multi_cleanup>> multi;
};

}  // namespace bench
