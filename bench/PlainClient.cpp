/*
 * Does the same transfers with libcurl alone, as the reference for the figures. Get and Put share
 * one easy handle and so its connections, while GetAtOnce makes a new handle for each URL and runs
 * them in a multi handle that lasts as long as the client. In both cases a Receiver is attached to
 * the handle, copies the body into its own buffer and counts it in a Tally. NewEasy gives every
 * handle the same options and cookies.
 */
#include "bench/PlainClient.h"

#include <fstream>
#include <list>

namespace bench {
namespace {

constexpr int kMaxWaitMilliseconds = 1000;
constexpr long kReceiveBufferSize = 64 << 10;
constexpr long kSendBufferSize = 512 << 10;

// Copies a body into its buffer, round and round.
class Receiver {
 public:
  // The handle keeps a plain pointer to this object, which must therefore neither move nor die
  // while a transfer runs. The URL is copied by libcurl.
  Receiver(CURL* easy, const std::string& url, Tally tally) : easy(easy), tally(tally) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  }

  long Status() const {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
  }
  void VerifyComplete() const { tally.VerifyComplete(Status()); }

 private:
  // The first size is 1 by libcurl's definition, so `count` is the number of bytes. Returning less
  // than that would abort the transfer.
  static size_t Receive(char* bytes, size_t, size_t count, void* receiver) {
    static_cast<Receiver*>(receiver)->Copy({bytes, count});
    return count;
  }

  void Copy(std::string_view bytes) {
    while (!bytes.empty()) {
      // The total received gives the position in the buffer. After 60000 bytes, a piece of 10000
      // is split: 5536 bytes fill the buffer to 65536, and the other 4464 start again at 0.
      const size_t filled = tally.Received() % kBufferSize;
      const size_t count = bytes.copy(&buffer[filled], kBufferSize - filled);
      tally.Add({&buffer[filled], count});
      bytes.remove_prefix(count);
    }
  }

  CURL* easy;
  Tally tally;
  std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
};

// Shortens the caller's view by what was handed over. Once it is empty the result is 0, which
// tells libcurl that the upload has ended.
size_t Send(char* buffer, size_t, size_t room, void* data) {
  auto& rest = *static_cast<std::string_view*>(data);
  const size_t count = rest.copy(buffer, room);
  rest.remove_prefix(count);
  return count;
}

void Perform(CURL* easy) {
  const CURLcode result = curl_easy_perform(easy);
  Verify(result == CURLE_OK, curl_easy_strerror(result));
}

}  // namespace

// NewEasy reads the certificate's path and the cookies, so both members must stay declared before
// `easy`.
PlainClient::PlainClient(std::filesystem::path trustedCertificate)
    : trustedCertificate(std::move(trustedCertificate)),
      easy(NewEasy()),
      multi(curl_multi_init()) {}

void PlainClient::UseCookieFile(const std::filesystem::path& file) {
  cookies.clear();
  std::ifstream lines(file);
  for (std::string line; std::getline(lines, line);) cookies.push_back(line);
  GiveCookies(easy.get());
}

PlainClient::Easy PlainClient::NewEasy() const {
  Easy fresh(curl_easy_init());
  SetUp(fresh.get());
  return fresh;
}

// What makes libcurl fastest here: large buffers, and no handler for SIGPIPE to swap at each run.
void PlainClient::SetUp(CURL* handle) const {
  curl_easy_setopt(handle, CURLOPT_CAINFO, trustedCertificate.c_str());
  curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
  curl_easy_setopt(handle, CURLOPT_UPLOAD_BUFFERSIZE, kSendBufferSize);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // Setting this option switches on the cookie engine, which GiveCookies then fills.
  curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
  GiveCookies(handle);
}

void PlainClient::GiveCookies(CURL* handle) const {
  // Drops the cookies that the handle already has, so that a second call replaces them instead of
  // adding to them.
  curl_easy_setopt(handle, CURLOPT_COOKIELIST, "ALL");
  for (const std::string& line : cookies) {
    curl_easy_setopt(handle, CURLOPT_COOKIELIST, line.c_str());
  }
}

std::string PlainClient::Get(const std::string& url, Tally tally) {
  Receiver receiver(easy.get(), url, tally);
  Perform(easy.get());
  receiver.VerifyComplete();
  char* type = nullptr;
  curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_TYPE, &type);
  return type != nullptr ? type : "";
}

void PlainClient::GetAtOnce(std::span<const std::string> urls, Tally each) {
  std::vector<Easy> handles;
  // A list keeps each receiver at its address while more are added; the handles point to them.
  std::list<Receiver> receivers;
  for (const std::string& url : urls) {
    CURL* const handle = handles.emplace_back(NewEasy()).get();
    receivers.emplace_back(handle, url, each);
    curl_multi_add_handle(multi.get(), handle);
  }
  // The wait ends as soon as a socket is ready, and after a second at the latest.
  for (int running = 0; curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0;) {
    curl_multi_poll(multi.get(), nullptr, 0, kMaxWaitMilliseconds, nullptr);
  }
  // Handles must leave the multi handle before they are cleaned up at the end of this function. A
  // transfer that broke off is noticed below, by its status or length.
  for (const Easy& handle : handles) curl_multi_remove_handle(multi.get(), handle.get());
  for (const Receiver& receiver : receivers) receiver.VerifyComplete();
}

void PlainClient::Put(const std::string& url, std::string_view body) {
  Receiver answer(easy.get(), url, {0, Check::Length});
  curl_easy_setopt(easy.get(), CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(easy.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(easy.get(), CURLOPT_READFUNCTION, Send);
  // Send consumes this very view, so the size has to be taken from it before the transfer starts.
  curl_easy_setopt(easy.get(), CURLOPT_READDATA, &body);
  Perform(easy.get());
  // The handle is shared, and without this the next Get would be sent as an upload.
  curl_easy_setopt(easy.get(), CURLOPT_UPLOAD, 0L);
  Verify(answer.Status() == kStatusCreated, "a PUT was refused");
}

}  // namespace bench
