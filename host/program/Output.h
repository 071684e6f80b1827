// Where the body goes: to a file, or else to standard output.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace program {

// The file is not touched before there is something to put in it, so a transfer that fails at once
// leaves an earlier one alone. Failures throw.
class Output {
 public:
  explicit Output(std::optional<std::string> file) : file(std::move(file)) {}
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  bool IsTerminal() const;
  void Write(std::string_view bytes);
  // For a complete body, which may be empty.
  void Finish();

 private:
  void Open();
  [[noreturn]] void Fail() const;

  std::optional<std::string> file;
  std::FILE* stream = nullptr;
};

}  // namespace program
