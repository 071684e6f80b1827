// Owners of what libcurl hands out.
#pragma once

#include <curl/curl.h>

#include <memory>

#include "common/HostOwners.h"

using CurlEasy = std::unique_ptr<CURL, ReleasedBy<curl_easy_cleanup>>;
using CurlList = std::unique_ptr<curl_slist, ReleasedBy<curl_slist_free_all>>;
using CurlString = std::unique_ptr<char, ReleasedBy<curl_free>>;
using CurlUrl = std::unique_ptr<CURLU, ReleasedBy<curl_url_cleanup>>;

// A part of a parsed URL, or null when it has none or memory is short.
inline CurlString PartOf(const CurlUrl& url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  curl_url_get(url.get(), part, &text, flags);
  return CurlString(text);
}
