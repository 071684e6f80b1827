#include "service/YxfCookieFile.h"

#include <fstream>
#include <new>

#include "common/AsciiCase.h"

namespace {

constexpr std::string_view kHeaderForm = "Set-Cookie:";
constexpr std::string_view kHttpOnlyMark = "#HttpOnly_";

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

}  // namespace

bool YxfCookieFile::Refresh() {
  struct stat now = {};
  if (stat(path.c_str(), &now) != 0) now = {};
  if (IsSameFile(now, seen)) return true;
  try {
    Read();
    seen = now;
    return true;
  } catch (const std::bad_alloc&) {
    Forget();
    return false;
  }
}

void YxfCookieFile::ForHost(std::string_view host,
                            const std::function<void(const std::string&)>& give) const {
  for (const Line& line : lines) {
    if (line.domain.empty() || MayMatch(host, line.domain)) give(line.text);
  }
}

void YxfCookieFile::Forget() {
  lines.clear();
  seen = {};
}

void YxfCookieFile::Read() {
  lines.clear();
  std::ifstream file(path, std::ios::binary);
  for (std::string line; std::getline(file, line);) Add(line);
}

// What libcurl's own reading of the file keeps: a header line, or a line of tab-separated fields
// that is not a comment. Nothing else can become a cookie.
void YxfCookieFile::Add(std::string_view line) {
  while (line.ends_with('\r') || line.ends_with('\n')) line.remove_suffix(1);
  if (StartsWithIgnoringCase(line, kHeaderForm)) {
    lines.push_back({"", std::string(line)});
    return;
  }
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  std::string_view domain = line.substr(0, line.find('\t'));
  if (domain.size() == line.size()) return;
  if (domain.starts_with(kHttpOnlyMark)) {
    domain.remove_prefix(kHttpOnlyMark.size());
  } else if (domain.starts_with('#')) {
    return;
  }
  if (domain.starts_with('.')) domain.remove_prefix(1);
  if (!domain.empty()) lines.push_back({std::string(domain), std::string(line)});
}
