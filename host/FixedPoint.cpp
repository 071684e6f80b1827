/*
 * Converts fixed-point numbers to and from real ones, and prints them without needless zeros.
 */
#include "host/FixedPoint.h"

#include <algorithm>
#include <cmath>

#include "host/GlibOwners.h"
#include "host/Tables.h"
#include "zolvane/support.h"

namespace host {
namespace {

void FixedToDecimalText(ZSFixed value, char* buffer, size_t size, int16_t decimals) {
  // GLib's formatter, because the decimal point must not follow the locale.
  const std::string format = "%." + std::to_string(decimals) + "f";
  char digits[G_ASCII_DTOSTR_BUF_SIZE];
  std::string text = g_ascii_formatd(digits, sizeof digits, format.c_str(), ToReal(value));
  // Only after a decimal point may zeros go: 2.00 becomes "2." and then "2", but 100 without
  // decimals must stay.
  if (decimals > 0) text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  // A small negative value can round to "-0".
  g_strlcpy(buffer, text == "-0" ? "0" : text.c_str(), size);
}

}  // namespace

double ToReal(ZSFixed value) { return static_cast<double>(value) / kZSFixedOne; }

ZSFixed ToFixed(double value) {
  return static_cast<ZSFixed>(
      std::clamp<double>(std::round(value * kZSFixedOne), INT32_MIN, INT32_MAX));
}

void ProvideFixedPoint() { Provide(ZolvSupport_FixedToDecimalText, FixedToDecimalText); }

}  // namespace host
