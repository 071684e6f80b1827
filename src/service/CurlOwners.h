// Owners of what libcurl hands out.
#pragma once

#include <curl/curl.h>

#include <memory>

#include "common/HostOwners.h"

using CurlEasy = std::unique_ptr<CURL, ReleasedBy<curl_easy_cleanup>>;
using CurlList = std::unique_ptr<curl_slist, ReleasedBy<curl_slist_free_all>>;
using CurlString = std::unique_ptr<char, ReleasedBy<curl_free>>;
using CurlUrl = std::unique_ptr<CURLU, ReleasedBy<curl_url_cleanup>>;
