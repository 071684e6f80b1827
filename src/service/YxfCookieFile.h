// The user's cookie file, as the transfers use it.
//
// libcurl reads a cookie file anew for every transfer, and parses all of it, which costs more than
// a small transfer over a kept connection. So the file is read here, again only when it has
// changed, and each request is given the lines that may hold a cookie for its host.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class YxfCookieFile {
 public:
  explicit YxfCookieFile(std::string path) : path(std::move(path)) {}

  const std::string& Path() const { return path; }
  bool IsEmpty() const { return lines.empty(); }

  // Reads the file when it is not the one read last. False, with no lines kept, when memory is
  // short. A file that cannot be opened holds no cookies.
  bool Refresh();

  // Gives every line that libcurl might match with `host`: those of a domain that is the host or
  // contains it, and those in the form of a header, whose domain only libcurl works out.
  void ForHost(std::string_view host, const std::function<void(const std::string&)>& give) const;

 private:
  struct Line {
    std::string domain;  // Empty for a header line.
    std::string text;    // As libcurl reads it from a file.
  };

  void Read();
  void Forget();
  void Add(std::string_view line);

  std::string path;
  struct stat seen = {};
  std::vector<Line> lines;
};
