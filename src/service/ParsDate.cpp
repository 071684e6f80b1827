#include "service/ParsDate.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <string_view>

#include "common/AsciiCase.h"
#include "common/HexDigits.h"
#include "common/miUtils.h"
#include "netrova/netrova.h"

namespace {

using std::string_view;

constexpr const char* WeekDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr size_t kShortestWeekDay = 2;
constexpr size_t kMonthNameLength = 3;
constexpr int16_t kLastShortYearAfter2000 = 69;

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
  if (rest.size() <= 2 || !ReadNumber(rest.substr(0, 2), 0, 60, date.second)) return false;
  rest.remove_prefix(2);
  date.millisecond = TakeMilliseconds(rest);
  return ParseZone(rest, date);
}

bool ParseIso8601(Tokens tokens, ZSTimeRec& date) {
  date.dayOfWeek = 0;
  return ParseYearToZSTimeRec(tokens, date, "-") && ParseMonthToZSTimeRec(tokens, date, "-") &&
         ParseDayOfMonthToZSTimeRec(tokens, date, "T") &&
         ParseTimeToZSTimeRec(tokens, date, TimeForm::Iso);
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
  if (date->dayOfWeek < 0 || date->dayOfWeek >= std::ssize(WeekDays)) return;
  if (date->month < 1 || date->month > std::ssize(Months)) return;
  miSnprintfSAFE(text, kYXFRFC1123Size, "%.3s, %02d %s %04d %02d:%02d:%02d GMT",
                 WeekDays[date->dayOfWeek], date->day, Months[date->month - 1], date->year,
                 date->hour, date->minute, date->second);
}
