// Reading PDF date strings.
#include <cctype>
#include <string_view>

#include "common/miTime.h"
#include "common/miUtils.h"

namespace {

constexpr size_t kYearDigits = 4;
constexpr size_t kFieldDigits = 2;
constexpr size_t kSignedHoursSize = 1 + kFieldDigits;
constexpr int kLastHour = 23;
constexpr int kLastMinute = 59;
constexpr int kLastSecond = 59;
constexpr int kDaysPerWeek = 7;
constexpr int kNotANumber = -1;

struct Field {
  int16_t ZSTimeRec::*member;
  int lowest;
  int highest;
};

constexpr Field kFieldsAfterYear[] = {{&ZSTimeRec::month, 1, 12},
                                      {&ZSTimeRec::day, 1, 31},
                                      {&ZSTimeRec::hour, 0, kLastHour},
                                      {&ZSTimeRec::minute, 0, kLastMinute},
                                      {&ZSTimeRec::second, 0, kLastSecond}};

int TakeNumber(std::string_view& text, size_t digits) {
  if (text.size() < digits) return kNotANumber;
  int number = 0;
  for (const unsigned char digit : text.substr(0, digits)) {
    if (std::isdigit(digit) == 0) return kNotANumber;
    number = number * 10 + (digit - '0');
  }
  text.remove_prefix(digits);
  return number;
}

bool Take(std::string_view& text, char character) {
  if (!text.starts_with(character)) return false;
  text.remove_prefix(1);
  return true;
}

// The minutes of a zone, behind its hours: an apostrophe, then two digits and an apostrophe, the
// last of which many writers leave out. Less than two digits count as none.
int TakeZoneMinutes(std::string_view& text) {
  if (text.empty()) return 0;
  if (!Take(text, '\'')) return kNotANumber;
  if (text.size() < kFieldDigits) return 0;
  const int minutes = TakeNumber(text, kFieldDigits);
  if (minutes == kNotANumber || minutes > kLastMinute) return kNotANumber;
  return text.empty() || Take(text, '\'') ? minutes : kNotANumber;
}

bool ReadZone(std::string_view text, ZSTimeRec* record) {
  record->gmtOffset = 0;
  if (text.starts_with('Z')) return true;
  record->gmtOffset = miTimeLocalZoneOfReading(*record);
  if (text.size() < kSignedHoursSize) return true;

  const bool west = Take(text, '-');
  if (!west && !Take(text, '+')) return false;
  const int hours = TakeNumber(text, kFieldDigits);
  if (hours == kNotANumber || hours > kLastHour) return false;
  const int minutes = TakeZoneMinutes(text);
  if (minutes == kNotANumber) return false;

  const int halfHours = 2 * hours + minutes / kMinutesPerHalfHour;
  record->gmtOffset = static_cast<int16_t>(west ? -halfHours : halfHours);
  return true;
}

}  // namespace

ZSBool miTimeStringToTimeRec(const char* text, ZSTimeRec* record) {
  *record = {};
  record->month = record->day = 1;

  constexpr std::string_view kPrefix = "D:";
  std::string_view rest = text;
  if (miStrncmp(text, kPrefix.data(), kPrefix.size()) == 0) rest.remove_prefix(kPrefix.size());

  const int year = TakeNumber(rest, kYearDigits);
  if (year == kNotANumber) return false;
  record->year = static_cast<int16_t>(year);

  for (const Field& field : kFieldsAfterYear) {
    if (rest.size() < kFieldDigits) return true;
    const int value = TakeNumber(rest, kFieldDigits);
    if (value < field.lowest || value > field.highest) return false;
    record->*field.member = static_cast<int16_t>(value);
    if (field.member == &ZSTimeRec::day) {
      record->dayOfWeek = static_cast<int16_t>((miTimeGetDayOfWeek(record) + 1) % kDaysPerWeek);
    }
  }
  return ReadZone(rest, record);
}
