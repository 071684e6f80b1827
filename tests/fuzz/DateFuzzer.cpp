// The input is a date, of an HTTP header or of a PDF document.
#include <cstdlib>
#include <tuple>

#include "common/HostOwners.h"
#include "common/miTime.h"
#include "fuzz/Fuzz.h"
#include "netrova/netrova.h"
#include "service/ParsDate.h"
#include "service/ZSTimeRc.h"

namespace {

constexpr int kLastFourDigitYear = 9999;
constexpr int kLeapSecond = 60;
constexpr int kLastZoneHour = 24;
// The offset counts half hours: a gmtOffset of 11 means 5:30 east and makes 11 * 1800 = 19800
// seconds.
constexpr int kSecondsPerHalfHour = 1800;

// Leaves out the milliseconds, the day of the week and the offset. Callers compare the last two
// themselves where the written text carries them.
auto ClockOf(const ZSTimeRec& date) {
  return std::tuple(date.year, date.month, date.day, date.hour, date.minute, date.second);
}

bool IsBetween(int value, int lowest, int highest) { return value >= lowest && value <= highest; }

void CheckRanges(const ZSTimeRec& date) {
  REQUIRE(date.year >= 0 && IsBetween(date.month, 1, 12) && IsBetween(date.day, 1, 31));
  REQUIRE(IsBetween(date.hour, 0, 23) && IsBetween(date.minute, 0, 59));
  REQUIRE(IsBetween(date.second, 0, kLeapSecond) && IsBetween(date.millisecond, 0, 999));
  REQUIRE(IsBetween(date.dayOfWeek, 0, 6));
}

void CheckHttpDate(CString text) {
  // A field checked by CheckRanges that the parser leaves unset stays at -1 and fails there.
  ZSTimeRec date = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  if (!DateTimeStringToZSTimeRec(text.Get(), &date)) return;
  CheckRanges(date);

  char written[kYXFRFC1123Size];
  ZSTimeRecToRFC1123(&date, written);
  // The text reads as the C library's reading of the record's instant in GMT.
  ZSTimeRec gmt;
  // A noon with gmtOffset 2 is moved by -3600 seconds, so the text has to read 11:00. The order
  // matters: gmt is filled by the addition, and its year is looked at only once that has
  // succeeded.
  if (date.second == kLeapSecond ||
      !AddSecondsToZSTimeRec(&date, -date.gmtOffset * kSecondsPerHalfHour, &gmt) ||
      !IsBetween(gmt.year, 0, kLastFourDigitYear)) {
    return;
  }
  ZSTimeRec again;
  REQUIRE(DateTimeStringToZSTimeRec(written, &again));
  REQUIRE(ClockOf(again) == ClockOf(gmt) && again.dayOfWeek == gmt.dayOfWeek);
}

void CheckPdfDateWithoutZone(const CString& text) {
  ZSTimeRec date;
  if (!PDStringToTimeRec(text.Get(), &date)) return;
  CheckRanges(date);

  // The pattern's 16 characters and its terminating zero give exactly 17 bytes.
  char written[sizeof "D:YYYYMMDDHHmmSS"];
  PDTimeRecToString(&date, written, sizeof written);
  // The parser that knows zones must read a text without one to the same clock.
  for (const auto parse : {PDStringToTimeRec, miTimeStringToTimeRec}) {
    ZSTimeRec again;
    REQUIRE(parse(written, &again) && ClockOf(again) == ClockOf(date));
  }
}

void CheckPdfDateWithZone(const CString& text) {
  ZSTimeRec date;
  if (!miTimeStringToTimeRec(text.Get(), &date)) return;
  CheckRanges(date);

  // A zone's minutes may be any two digits, which can carry it past the hours that are read.
  if (std::abs(date.gmtOffset) / 2 > kLastZoneHour) return;
  const HostString written(miTimeRecToString(&date, TimeFormat::PDFWithZone));
  ZSTimeRec again;
  REQUIRE(miTimeStringToTimeRec(written.get(), &again));
  // The clock is the zone's local time, so it names the same instant only if the offset comes back
  // too.
  REQUIRE(ClockOf(again) == ClockOf(date) && again.gmtOffset == date.gmtOffset);
}

}  // namespace

void Fuzz(std::string_view input) {
  const CString text(input);
  CheckHttpDate(text);
  CheckPdfDateWithoutZone(text);
  CheckPdfDateWithZone(text);
}
