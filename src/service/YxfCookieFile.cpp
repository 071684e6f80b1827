#include "service/YxfCookieFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>

#include "common/AsciiCase.h"
#include "service/CurlOwners.h"

namespace {

constexpr std::string_view kHeaderForm = "Set-Cookie:";
constexpr std::string_view kHttpOnlyMark = "#HttpOnly_";
constexpr char kFieldEnd = '\t';

// libcurl reads its cookie file a line at a time into a buffer of this size, its terminating zero
// included.
constexpr size_t kLibcurlLineBuffer = 5000;

using Stream = std::unique_ptr<std::FILE, ReleasedBy<std::fclose>>;

// A FIFO would block the viewer until another program opened it for writing, and a device may
// never end, so only a regular file is read. Opening waits for nothing, and what is judged is what
// was opened. Null for anything else, and for a file that cannot be opened.
Stream OpenRegularFile(const char* path) {
  const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status = {};
  Stream stream;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    stream.reset(fdopen(descriptor, "r"));
  }
  if (!stream) close(descriptor);
  return stream;
}

bool IsSameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// RFC 6265, section 5.1.3, with the flag for subdomains left to libcurl.
bool MayMatch(std::string_view host, std::string_view domain) {
  if (host.size() < domain.size()) return false;
  const std::string_view tail = host.substr(host.size() - domain.size());
  if (!EqualsIgnoringCase(tail, domain)) return false;
  return host.size() == domain.size() || host[host.size() - domain.size() - 1] == '.';
}

constexpr unsigned char kFirstNonAscii = 0x80;

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(
      text, [](char each) { return static_cast<unsigned char>(each) < kFirstNonAscii; });
}

std::optional<std::string> ParseHost(const char* url) {
  const CurlUrl parsed(curl_url());
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url, 0) != CURLUE_OK) {
    return std::nullopt;
  }
  const CurlString host = PartOf(parsed, CURLUPART_HOST, CURLU_PUNYCODE);
  // libcurl matches an IPv6 address without its brackets; for so rare a host, every line goes.
  if (!host || host.get()[0] == '[') return std::nullopt;
  return std::string(host.get());
}

// The first of the fields, as libcurl splits them: at every run of tabs, so that none is empty.
// Nothing when no field follows it, since such a line holds no cookie.
std::optional<std::string_view> FirstField(std::string_view fields) {
  fields.remove_prefix(std::min(fields.find_first_not_of(kFieldEnd), fields.size()));
  const size_t end = fields.find(kFieldEnd);
  if (end == std::string_view::npos) return std::nullopt;
  return fields.substr(0, end);
}

// What libcurl's own reading of the file keeps: a header line, or a line of tab-separated fields
// that is not a comment. Nothing else can become a cookie.
void Add(YxfCookieFile::Lines& lines, std::string_view line) {
  while (line.ends_with('\r') || line.ends_with('\n')) line.remove_suffix(1);
  if (StartsWithIgnoringCase(line, kHeaderForm)) {
    lines.all.push_back({"", std::string(line)});
    lines.headerEnd = lines.all.size();
    return;
  }
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  std::string_view fields = line;
  if (fields.starts_with(kHttpOnlyMark)) fields.remove_prefix(kHttpOnlyMark.size());
  if (fields.starts_with('#')) return;
  std::optional<std::string_view> domain = FirstField(fields);
  if (!domain) return;
  if (domain->starts_with('.')) domain->remove_prefix(1);
  if (!domain->empty()) lines.all.push_back({std::string(*domain), std::string(line)});
}

// Hands `take` each line that libcurl's own reading of the file takes. libcurl reads a piece at a
// time with fgets, and skips a line that does not fit in its buffer, the line's end included. It
// sees a piece only up to its first zero byte, and stops at a piece that begins with one; so a
// piece cut short by a zero byte is skipped with the line after it, unless it ends the file.
template <typename Take>
void ReadLinesAsLibcurl(std::FILE* stream, const Take& take) {
  std::array<char, kLibcurlLineBuffer> buffer;
  bool isRestOfLongLine = false;
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), stream) != nullptr) {
    const std::string_view piece(buffer.data());
    if (piece.empty()) return;
    if (!piece.ends_with('\n') && std::feof(stream) == 0) {
      isRestOfLongLine = true;
      continue;
    }
    if (!std::exchange(isRestOfLongLine, false)) take(piece);
  }
}

}  // namespace

bool YxfCookieFile::Refresh() {
  struct stat now = {};
  if (stat(path.c_str(), &now) != 0) now = {};
  if (IsSameFile(now, seen)) return true;
  try {
    ReadAnew();
    seen = now;
    return true;
  } catch (const std::bad_alloc&) {
    Forget();
    return false;
  }
}

std::optional<std::string> YxfCookieFile::HostOf(const char* url) {
  if (url == nullptr) return std::nullopt;
  if (lastUrl == url) return lastHost;
  std::optional<std::string> host = ParseHost(url);
  // The ASCII form of another name depends on the locale, which may change.
  if (IsAscii(url)) {
    lastUrl = url;
    lastHost = host;
  }
  return host;
}

void YxfCookieFile::Forget() {
  lines.reset();
  seen = {};
}

// Anything but a regular file holds no cookies, as a missing file.
void YxfCookieFile::ReadAnew() {
  lines.reset();
  const Stream stream = OpenRegularFile(path.c_str());
  if (!stream) return;
  auto fresh = std::make_shared<Lines>();
  ReadLinesAsLibcurl(stream.get(), [&](std::string_view line) { Add(*fresh, line); });
  lines = std::move(fresh);
}

void YxfCookieSupply::Start(std::shared_ptr<const YxfCookieFile::Lines> fileLines) {
  lines = std::move(fileLines);
  linesLeft = lines ? lines->all.size() : 0;
  given.assign(linesLeft, false);
  firstLeft = 0;
  lastHost.reset();
}

void YxfCookieSupply::ForHost(const std::optional<std::string>& host,
                              const std::function<void(const std::string&)>& give) {
  if (linesLeft == 0 || (host && lastHost && EqualsIgnoringCase(*host, *lastHost))) return;
  const std::vector<YxfCookieFile::Line>& all = lines->all;
  const size_t end = host ? lines->headerEnd : all.size();
  for (; firstLeft < end; ++firstLeft) {
    if (given[firstLeft]) continue;
    give(all[firstLeft].text);
    given[firstLeft] = true;
    --linesLeft;
  }
  for (size_t index = firstLeft; host && index < all.size(); ++index) {
    if (given[index] || !MayMatch(*host, all[index].domain)) continue;
    give(all[index].text);
    given[index] = true;
    --linesLeft;
  }
  lastHost = host;
}
