// The user's cookie file, as the transfers use it.
//
// libcurl reads a cookie file anew for every transfer, and parses all of it, which costs more than
// a small transfer over a kept connection. So the file is read here, again only when it has
// changed, and each request is given the lines that may hold a cookie for its host.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class YxfCookieFile {
 public:
  struct Line {
    std::string domain;  // Empty for a header line.
    std::string text;    // As libcurl reads it from a file.
  };
  struct Lines {
    std::vector<Line> all;
    size_t headerEnd = 0;  // Just after the last header line.
  };

  explicit YxfCookieFile(std::string path) : path(std::move(path)) {}

  const std::string& Path() const { return path; }

  // Reads the file when it is not the one read last. False, with no lines kept, when memory is
  // short. A file that cannot be opened, or that is no regular file, holds no cookies.
  bool Refresh();

  // The lines as the file held them when it was read last; null before that, and when it could not
  // be read. A later read leaves them be.
  std::shared_ptr<const Lines> LastRead() const { return lines; }

  // The host that libcurl matches cookies with, for a URL that libcurl has made: in ASCII, as
  // `curl_url_get` gives it. None when that cannot be had. The last answer is kept, since most
  // requests go where the one before went.
  std::optional<std::string> HostOf(const char* url);

 private:
  void ReadAnew();
  void Forget();

  std::string path;
  struct stat seen = {};
  std::shared_ptr<const Lines> lines;
  std::string lastUrl;
  std::optional<std::string> lastHost;
};

// What one transfer has given libcurl of the cookie file, which it reads as of its start.
//
// libcurl takes a line for a cookie newly set, over what a response may have made of it since, so
// each line goes at most once in a transfer. Lines that only a later host may match can wait for
// that host: a response can set or remove only cookies of a domain that its own host matches.
class YxfCookieSupply {
 public:
  // For a transfer that starts with the file as it is now; null for one without its lines.
  void Start(std::shared_ptr<const YxfCookieFile::Lines> lines);
  bool HasLinesLeft() const { return linesLeft > 0; }

  // Gives every line not given yet that libcurl might match with `host`: those of a domain that
  // is the host or contains it, and, for the first request, every line up to the last header
  // line, since only libcurl works out their domains, and their order counts. Without a host,
  // every line goes.
  void ForHost(const std::optional<std::string>& host,
               const std::function<void(const std::string&)>& give);

 private:
  std::shared_ptr<const YxfCookieFile::Lines> lines;
  std::vector<bool> given;
  size_t firstLeft = 0;  // Every line before it has been given.
  size_t linesLeft = 0;
  std::optional<std::string> lastHost;
};
