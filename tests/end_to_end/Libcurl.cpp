/*
 * Sends one request through libcurl, follows its redirects and expects the transfer to succeed.
 * The body of a PUT goes out through callbacks: ReadFrom hands out the next piece of an Upload,
 * and Rewind takes it back to the start. Other verbs give libcurl the body as a block of known
 * size. libcurl keeps pointers to the body, the Upload and the header list, so these must live
 * until the transfer has ended.
 */
#include "end_to_end/Libcurl.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace {

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// An upload that a redirect sends again starts from its beginning.
struct Upload {
  std::string_view body;
  size_t position = 0;
};

size_t ReadFrom(char* buffer, size_t size, size_t count, void* upload) {
  auto& [body, position] = *static_cast<Upload*>(upload);
  // copy gives no more than what is left, so at the end of the body it returns 0, which tells
  // libcurl that the upload is complete.
  const size_t given = body.copy(buffer, size * count, position);
  position += given;
  return given;
}

int Rewind(void* upload, curl_off_t offset, int origin) {
  if (offset != 0 || origin != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
  static_cast<Upload*>(upload)->position = 0;
  return CURL_SEEKFUNC_OK;
}

}  // namespace

void SendThroughLibcurl(const std::string& url, const std::string& verb, const std::string& body,
                        const std::vector<std::string>& entries) {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> owner(curl_easy_init(),
                                                                  curl_easy_cleanup);
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> lines(nullptr, curl_slist_free_all);
  for (const std::string& entry : entries) {
    curl_slist* const head = curl_slist_append(lines.get(), entry.c_str());
    ASSERT_NE(head, nullptr);
    // Appending returns the head of the list, which is new for the first entry alone. A reset to
    // the same head later would free the list still in use.
    if (!lines) lines.reset(head);
  }
  CURL* easy = owner.get();
  Upload upload = {body};
  if (verb == "PUT") {
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, ReadFrom);
    curl_easy_setopt(easy, CURLOPT_READDATA, &upload);
    curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, Rewind);
    curl_easy_setopt(easy, CURLOPT_SEEKDATA, &upload);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body.size()));
  } else {
    // A custom verb outlasts redirects, while a POST set through its fields may become a GET, as
    // after a 303.
    if (verb != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, verb.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, lines.get());
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
  EXPECT_EQ(curl_easy_perform(easy), CURLE_OK) << url;
}
