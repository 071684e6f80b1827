/*
 * Converts between numbers and text, rounds doubles to integers and formats the current time.
 * Integer results stop at the limits of int32_t.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "common/miUtils.h"

namespace {

constexpr size_t kTimeTextSize = 130;

// Converting a NaN or a value out of range straight to an integer is undefined in C++.
int32_t Saturated(double whole) {
  if (std::isnan(whole)) return 0;
  return static_cast<int32_t>(std::clamp<double>(whole, INT32_MIN, INT32_MAX));
}

}  // namespace

int miAtoi(const char* text) { return miAtol(text); }

int32_t miAtol(const char* text) {
  return static_cast<int32_t>(
      std::clamp<long long>(std::strtoll(text, nullptr, 10), INT32_MIN, INT32_MAX));
}

char* miItoa(int value, char* buffer) {
  miSprintfSAFE(buffer, "%d", value);
  return buffer;
}

int32_t miFloor(double value) { return Saturated(std::floor(value)); }

int32_t miCeil(double value) { return Saturated(std::ceil(value)); }

int32_t miRoundToInt(double value) {
  const double whole = std::trunc(value);
  // Exact halves go toward zero: 2.5 gives 2 and -2.5 gives -2, while 2.6 gives 3.
  return Saturated(std::abs(value - whole) > 0.5 ? whole + std::copysign(1.0, value) : whole);
}

char* miStrftime(const char* format) {
  // Shared by all calls, so the next one overwrites the text a caller still holds.
  static char text[kTimeTextSize];
  const std::time_t now = std::time(nullptr);
  size_t length = 0;
  if (format != nullptr) {
    length = std::strftime(text, sizeof text, format, std::localtime(&now));
  } else if (ctime_r(&now, text) != nullptr) {
    length = std::strlen(text);
  }
  // ctime_r ends its text with a newline.
  if (length > 0 && text[length - 1] == '\n') --length;
  text[length] = '\0';
  return text;
}
