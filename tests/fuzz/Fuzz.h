// What the fuzz targets share.
#pragma once

#include <string_view>
#include <vector>

// Each target defines this. The plug-in has started, and no host block may be left afterwards.
void Fuzz(std::string_view input);

[[noreturn]] void ReportBroken(const char* property, const char* file, int line);
#define REQUIRE(...) ((__VA_ARGS__) ? void() : ReportBroken(#__VA_ARGS__, __FILE__, __LINE__))

// The text up to its first zero byte, in a block with no slack in which an overrun could hide.
class CString {
 public:
  explicit CString(std::string_view text) : bytes(text.substr(0, text.find('\0')).size() + 1) {
    text.copy(bytes.data(), bytes.size() - 1);
  }

  char* Get() { return bytes.data(); }
  const char* Get() const { return bytes.data(); }
  std::string_view View() const { return {bytes.data(), bytes.size() - 1}; }

 private:
  std::vector<char> bytes;
};

inline bool LiesInside(std::string_view part, std::string_view whole) {
  return part.begin() >= whole.begin() && part.end() <= whole.end();
}

inline bool HasAnyOf(std::string_view text, std::string_view characters) {
  return text.find_first_of(characters) != std::string_view::npos;
}
