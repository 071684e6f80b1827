/*
 * Writes the host's time record as a PDF date string and reads such strings back. Reading follows
 * a table that gives the width and range of each field in the order of the text.
 */
#include <charconv>
#include <string_view>

#include "common/miUtils.h"
#include "service/ZSTimeRc.h"

namespace {

constexpr std::string_view kPrefix = "D:";

struct Field {
  int16_t ZSTimeRec::*member;
  size_t digits;
  unsigned lowest;
  unsigned highest;
};

constexpr Field kFields[] = {{&ZSTimeRec::year, 4, 0, 9999}, {&ZSTimeRec::month, 2, 1, 12},
                             {&ZSTimeRec::day, 2, 1, 31},    {&ZSTimeRec::hour, 2, 0, 23},
                             {&ZSTimeRec::minute, 2, 0, 59}, {&ZSTimeRec::second, 2, 0, 59}};

}  // namespace

void PDTimeRecToString(const ZSTimeRec* record, char* text, size_t size) {
  miSnprintfSAFE(text, size, "%s%04d%02d%02d%02d%02d%02d", kPrefix.data(), record->year,
                 record->month, record->day, record->hour, record->minute, record->second);
}

ZSBool PDStringToTimeRec(const char* text, ZSTimeRec* record) {
  *record = {};
  // Defaults for a text that stops early: "D:2024" is midnight on January 1, 2024.
  record->month = 1;
  record->day = 1;

  std::string_view rest = text;
  if (rest.starts_with(kPrefix)) rest.remove_prefix(kPrefix.size());
  for (const Field& field : kFields) {
    const std::string_view digits = rest.substr(0, field.digits);
    const char* end = digits.data() + digits.size();
    unsigned value = 0;
    // An empty rest passes here, since there is nothing left to convert, and is dealt with by the
    // next test.
    if (std::from_chars(digits.data(), end, value).ptr != end) return false;
    // A text that ends before or inside a field is accepted once the year is whole. This field and
    // the later ones keep their defaults.
    if (digits.size() < field.digits) return field.member != &ZSTimeRec::year;
    if (value < field.lowest || value > field.highest) return false;
    record->*field.member = static_cast<int16_t>(value);
    rest.remove_prefix(field.digits);
  }
  record->gmtOffset = kNoGmtOffset;
  return true;
}
