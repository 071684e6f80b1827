#include "service/ParsDate.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <string_view>

#include "common/AsciiCase.h"
#include "common/HexDigits.h"
#include "common/miUtils.h"
#include "netrova/netrova.h"
#include "service/ZSTimeRc.h"

namespace {

using std::string_view;

constexpr const char* WeekDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr size_t kShortestWeekDay = 2;
constexpr size_t kMonthNameLength = 3;
constexpr int16_t kLastShortYearAfter2000 = 69;

constexpr int64_t kSecondsPerDay = 86'400;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHalfHour = 1800;
constexpr int64_t kDaysPerYear = 365;
constexpr int64_t kDaysPer4Years = 4 * kDaysPerYear + 1;
constexpr int64_t kDaysPer100Years = 25 * kDaysPer4Years - 1;
constexpr int64_t kDaysPer400Years = 4 * kDaysPer100Years + 1;
constexpr int64_t kYearsPer400Years = 400;
constexpr int64_t kDaysPerWeek = 7;
constexpr int64_t kDaysFromMarch0000To1970 = 719'468;
constexpr int16_t kThursday = 4;  // 1 January 1970.
constexpr int16_t kLeapSecond = 60;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The proleptic Gregorian calendar, with each year begun in March so that a leap day ends it, and
// counted in cycles of 400 years, which all have the same days. A day of the month outside the
// month counts on from its first day.
struct Date {
  int64_t year;
  int64_t month;
  int64_t day;

  int64_t DaysSince1970() const {
    const int64_t fromMarch = month > 2 ? month - 3 : month + 9;
    const int64_t marchYear = month > 2 ? year : year - 1;
    const int64_t era = FloorDiv(marchYear, kYearsPer400Years);
    const int64_t yearOfEra = marchYear - era * kYearsPer400Years;
    const int64_t dayOfYear = DaysBefore(fromMarch) + day - 1;
    const int64_t dayOfEra = yearOfEra * kDaysPerYear + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * kDaysPer400Years + dayOfEra - kDaysFromMarch0000To1970;
  }

  static Date OfDaysSince1970(int64_t days) {
    days += kDaysFromMarch0000To1970;
    const int64_t era = FloorDiv(days, kDaysPer400Years);
    const int64_t dayOfEra = days - era * kDaysPer400Years;
    // As if every year had 365 days: a leap day ends every 4th year but every 100th, and the era.
    const int64_t plainDays = dayOfEra - dayOfEra / (kDaysPer4Years - 1) +
                              dayOfEra / kDaysPer100Years - dayOfEra / (kDaysPer400Years - 1);
    const int64_t yearOfEra = plainDays / kDaysPerYear;
    const int64_t dayOfYear =
        dayOfEra - (yearOfEra * kDaysPerYear + yearOfEra / 4 - yearOfEra / 100);
    const int64_t fromMarch = (5 * dayOfYear + 2) / 153;  // The inverse of `DaysBefore`.
    const int64_t month = fromMarch < 10 ? fromMarch + 3 : fromMarch - 9;
    return {.year = era * kYearsPer400Years + yearOfEra + (month <= 2 ? 1 : 0),
            .month = month,
            .day = dayOfYear - DaysBefore(fromMarch) + 1};
  }

  // The days of the months from March up to the month `fromMarch` months after it, whose lengths
  // run 31, 30, 31, 30, 31 from March and again from August.
  static int64_t DaysBefore(int64_t fromMarch) { return (153 * fromMarch + 2) / 5; }
};

// 0 for Sunday.
int16_t DayOfWeekOf(int64_t daysSince1970) {
  const int64_t day = (daysSince1970 + kThursday) % kDaysPerWeek;
  return static_cast<int16_t>(day < 0 ? day + kDaysPerWeek : day);
}

// The instant of a record, at `second` of its minute. A record without a zone is read as GMT.
int64_t SecondsSince1970(const ZSTimeRec& date, int64_t second) {
  const int64_t ahead = date.gmtOffset == kNoGmtOffset ? 0 : date.gmtOffset * kSecondsPerHalfHour;
  return Date{date.year, date.month, date.day}.DaysSince1970() * kSecondsPerDay +
         date.hour * kSecondsPerHour + date.minute * kSecondsPerMinute + second - ahead;
}

// Hands out the words of a text. The delimiters may differ from one word to the next.
struct Tokens {
  string_view rest;

  // Empty when no word is left.
  string_view Next(string_view delimiters) {
    rest.remove_prefix(std::min(rest.find_first_not_of(delimiters), rest.size()));
    const string_view token = rest.substr(0, rest.find_first_of(delimiters));
    rest.remove_prefix(std::min(token.size() + 1, rest.size()));
    return token;
  }
};

bool StartsWithDigits(string_view text, size_t count) {
  return text.size() >= count && std::ranges::all_of(text.substr(0, count), IsDecimalDigit);
}

// Reads as "%d" does: white space, a sign, and digits up to whatever follows them.
bool ReadNumber(string_view token, int16_t lowest, int16_t highest, int16_t& number) {
  while (!token.empty() && miIsspace(token.front())) token.remove_prefix(1);
  if (token.starts_with('+') && !token.starts_with("+-")) token.remove_prefix(1);
  return std::from_chars(token.data(), token.data() + token.size(), number).ec == std::errc() &&
         number >= lowest && number <= highest;
}

// The index of the first name that begins with `word`, in any case of its ASCII letters.
bool FindName(std::span<const char* const> names, string_view word, int16_t& index) {
  const auto found = std::ranges::find_if(
      names, [&](const char* name) { return StartsWithIgnoringCase(name, word); });
  if (found == names.end()) return false;
  index = static_cast<int16_t>(found - names.begin());
  return true;
}

bool DayOfWeekStringToZSTimeRec(string_view word, ZSTimeRec& date) {
  return word.size() >= kShortestWeekDay && FindName(WeekDays, word, date.dayOfWeek);
}

bool MonthStringToZSTimeRec(string_view token, ZSTimeRec& date) {
  if (token.size() == 2 && StartsWithDigits(token, 2)) return ReadNumber(token, 1, 12, date.month);
  if (token.size() < kMonthNameLength) return false;
  if (!FindName(Months, token.substr(0, kMonthNameLength), date.month)) return false;
  ++date.month;
  return true;
}

bool YearStringToZSTimeRec(string_view token, ZSTimeRec& date) {
  if (!ReadNumber(token, 0, INT16_MAX, date.year)) return false;
  if (token.size() != 2) return true;
  const int century = date.year > kLastShortYearAfter2000 ? 1900 : 2000;
  date.year = static_cast<int16_t>(century + date.year);
  return true;
}

bool ParseDayOfMonthToZSTimeRec(Tokens& tokens, ZSTimeRec& date, string_view delimiters) {
  return ReadNumber(tokens.Next(delimiters), 1, 31, date.day);
}

bool ParseMonthToZSTimeRec(Tokens& tokens, ZSTimeRec& date, string_view delimiters) {
  return MonthStringToZSTimeRec(tokens.Next(delimiters), date);
}

bool ParseYearToZSTimeRec(Tokens& tokens, ZSTimeRec& date, string_view delimiters) {
  return YearStringToZSTimeRec(tokens.Next(delimiters), date);
}

bool ParseDateToZSTimeRec(Tokens& tokens, ZSTimeRec& date) {
  return ParseDayOfMonthToZSTimeRec(tokens, date, " -") &&
         ParseMonthToZSTimeRec(tokens, date, " -") && ParseYearToZSTimeRec(tokens, date, " ");
}

// Takes a point and its digits off the text.
int16_t TakeMilliseconds(string_view& text) {
  if (!text.starts_with('.')) return 0;
  text.remove_prefix(1);
  int milliseconds = 0;
  for (int weight = 100; StartsWithDigits(text, 1); weight /= 10, text.remove_prefix(1)) {
    milliseconds += weight * (text.front() - '0');
  }
  return static_cast<int16_t>(milliseconds);
}

// The record counts half hours, so minutes other than 30 are dropped.
bool ParseZone(string_view zone, ZSTimeRec& date) {
  if (zone.starts_with('Z')) return true;
  if (!zone.starts_with('+') && !zone.starts_with('-')) return false;
  if (zone.size() < string_view("+hh:mm").size()) return false;
  int16_t hours = 0;
  int16_t minutes = 0;
  if (!ReadNumber(zone.substr(1, 2), 0, 23, hours) || !ReadNumber(zone.substr(4), 0, 59, minutes)) {
    return false;
  }
  const int halfHours = 2 * hours + (minutes == 30 ? 1 : 0);
  date.gmtOffset = static_cast<int16_t>(zone[0] == '-' ? -halfHours : halfHours);
  return true;
}

enum class TimeForm { Plain, Iso };

bool ParseTimeToZSTimeRec(Tokens& tokens, ZSTimeRec& date, TimeForm form) {
  if (!ReadNumber(tokens.Next(":"), 0, 23, date.hour)) return false;
  if (!ReadNumber(tokens.Next(":"), 0, 59, date.minute)) return false;
  if (form == TimeForm::Plain) return ReadNumber(tokens.Next(" "), 0, 59, date.second);

  string_view rest = tokens.rest;
  if (rest.size() <= 2 || !ReadNumber(rest.substr(0, 2), 0, kLeapSecond, date.second)) return false;
  rest.remove_prefix(2);
  date.millisecond = TakeMilliseconds(rest);
  return ParseZone(rest, date);
}

bool ParseIso8601(Tokens tokens, ZSTimeRec& date) {
  if (!ParseYearToZSTimeRec(tokens, date, "-") || !ParseMonthToZSTimeRec(tokens, date, "-") ||
      !ParseDayOfMonthToZSTimeRec(tokens, date, "T")) {
    return false;
  }
  date.dayOfWeek = DayOfWeekOf(Date{date.year, date.month, date.day}.DaysSince1970());
  return ParseTimeToZSTimeRec(tokens, date, TimeForm::Iso);
}

bool ParseRfc1123Or850(Tokens tokens, ZSTimeRec& date) {
  return ParseDateToZSTimeRec(tokens, date) && ParseTimeToZSTimeRec(tokens, date, TimeForm::Plain);
}

bool ParseAsctime(Tokens tokens, ZSTimeRec& date) {
  return ParseMonthToZSTimeRec(tokens, date, " ") &&
         ParseDayOfMonthToZSTimeRec(tokens, date, " ") &&
         ParseTimeToZSTimeRec(tokens, date, TimeForm::Plain) &&
         ParseYearToZSTimeRec(tokens, date, " ");
}

}  // namespace

ZSBool DateTimeStringToZSTimeRec(char* text, ZSTimeRec* date) {
  if (text == nullptr || date == nullptr) return false;
  date->millisecond = 0;
  date->gmtOffset = 0;

  Tokens tokens{text};
  if (StartsWithDigits(tokens.rest, 4)) return ParseIso8601(tokens, *date);
  const bool hasComma = tokens.rest.find(',') != string_view::npos;
  if (!DayOfWeekStringToZSTimeRec(tokens.Next(" ,"), *date)) return false;
  return hasComma ? ParseRfc1123Or850(tokens, *date) : ParseAsctime(tokens, *date);
}

void ZSTimeRecToRFC1123(const ZSTimeRec* date, char* text) {
  text[0] = '\0';
  if (date->month < 1 || date->month > std::ssize(Months)) return;
  // A leap second is counted as the last of its minute, and written as the 60th.
  const bool isLeapSecond = date->second == kLeapSecond;
  const int64_t seconds = SecondsSince1970(*date, isLeapSecond ? kLeapSecond - 1 : date->second);
  const int64_t days = FloorDiv(seconds, kSecondsPerDay);
  const int64_t time = seconds - days * kSecondsPerDay;
  const Date gmt = Date::OfDaysSince1970(days);
  miSnprintfSAFE(text, kYXFRFC1123Size, "%.3s, %02d %s %04d %02d:%02d:%02d GMT",
                 WeekDays[DayOfWeekOf(days)], static_cast<int>(gmt.day), Months[gmt.month - 1],
                 static_cast<int>(gmt.year), static_cast<int>(time / kSecondsPerHour),
                 static_cast<int>(time % kSecondsPerHour / kSecondsPerMinute),
                 static_cast<int>(isLeapSecond ? kLeapSecond : time % kSecondsPerMinute));
}
