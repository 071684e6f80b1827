/*
 * Builds a zero-filled block that holds a fixed table of URL pointers and, right behind it, their
 * texts. The constructor sizes the block from the first URL and adds it; later Location values are
 * resolved against a base and appended while both the table and the text area have room.
 */
#include "service/YxfFileHandleRedirects.h"

#include "service/CurlOwners.h"

namespace {

constexpr size_t kTextGranule = 512;

// Resolved by libcurl, so that it is the URL that libcurl goes on to. Null when it is malformed.
CurlString Resolve(const char* base, const char* reference) {
  constexpr unsigned kLenient = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE | CURLU_URLENCODE;
  const CurlUrl url(curl_url());
  if (curl_url_set(url.get(), CURLUPART_URL, base, 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_URL, reference, kLenient) != CURLUE_OK) {
    return nullptr;
  }
  return PartOf(url, CURLUPART_URL);
}

}  // namespace

RedirectList::RedirectList(std::string_view url) {
  // The next multiple of the granule above the length, so the first URL and its terminator fit:
  // 511 bytes give 512, and 512 give 1024.
  const size_t capacity = (url.size() / kTextGranule + 1) * kTextGranule;
  redirectBlock.reset(
      static_cast<YXFRedirectList*>(std::calloc(1, sizeof(YXFRedirectList) + capacity)));
  if (!redirectBlock) return;
  redirectText = reinterpret_cast<char*>(redirectBlock.get() + 1);
  redirectTextCapacity = capacity;
  Add(url);
}

void RedirectList::AddLocation(const char* baseUrl, const std::string& location) {
  if (location.empty()) return;
  if (const CurlString url = Resolve(baseUrl, location.c_str())) Add(url.get());
}

void RedirectList::Add(std::string_view url) {
  // Without a block both text numbers are zero, so even an empty URL is turned away here. The `>=`
  // keeps one byte for the terminator.
  if (redirectCount == redirectMax || url.size() >= redirectTextCapacity - redirectTextUsed) return;
  char* const entry = redirectText + redirectTextUsed;
  redirectTextUsed += url.copy(entry, url.size()) + 1;  // The block is zero-filled.
  redirectBlock->urls[redirectCount++] = entry;
}
