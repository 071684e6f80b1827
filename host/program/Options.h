// The command line of netrova-host.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace program {

struct Header {
  std::string name;
  std::string value;
};

struct Login {
  std::string user;
  std::optional<std::string> password;
};

struct Options {
  bool editsPreferences = false;  // Then nothing else is set.
  std::string url;
  std::string verb;
  std::optional<std::string> outputFile;
  std::optional<std::string> uploadFile;
  std::vector<Header> headers;
  std::optional<std::string> cookie;
  std::optional<Login> login;
  size_t chunkSize = 0;
  bool async = false;
  bool verbose = false;
};

struct UsageError : std::runtime_error {
  using runtime_error::runtime_error;
};

// Throws `UsageError`. Asked for help, it prints that and ends the process.
Options ParseOptions(int argc, char** argv);

}  // namespace program
