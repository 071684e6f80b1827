/*
 * Converts between the host's time record and the C library's times, and does arithmetic on
 * records by way of seconds since the epoch. Sums read the clock reading as if it were UTC,
 * whatever zone the record has, and write it back with an offset of 0. Changes of zone are such
 * sums, so `gmtOffset` must be read before them and set after them.
 */
#include "service/ZSTimeRc.h"

#include <cmath>
#include <limits>
#include <utility>

#include "common/miTime.h"

namespace {

constexpr int kSecondsPerHalfHour = 1800;
constexpr int kSecondsPerHour = 3600;
constexpr std::time_t kNoTime = -1;

// False for null, which is how the C library fails.
bool StoreIfItFits(const std::tm* time, ZSTimeRec* record) {
  // The year is widened before the base year is added, since a `tm_year` near the top of `int`
  // would overflow.
  if (time == nullptr || !std::in_range<int16_t>(int64_t{time->tm_year} + kTmBaseYear)) {
    return false;
  }
  tmToZSTimeRec(time, record);
  return true;
}

std::tm BrokenDown(const ZSTimeRec* record) {
  // Cleared first, because `ZSTimeRecTotm` leaves some members, such as `tm_yday`, unwritten.
  std::tm time = {};
  ZSTimeRecTotm(record, &time);
  return time;
}

int SecondsAheadOfUTC(const ZSTimeRec* record) {
  // The offset counts half hours, so 2 means 3600 seconds. The mark for no zone must be caught, or
  // it would count as 24 hours behind.
  return record->gmtOffset == kNoGmtOffset ? 0 : record->gmtOffset * kSecondsPerHalfHour;
}

}  // namespace

void tmToZSTimeRec(const std::tm* time, ZSTimeRec* record) { *record = TimeRecOf(*time); }

void ZSTimeRecTotm(const ZSTimeRec* record, std::tm* time) {
  time->tm_year = record->year - kTmBaseYear;
  time->tm_mon = record->month - 1;
  time->tm_mday = record->day;
  time->tm_hour = record->hour;
  time->tm_min = record->minute;
  time->tm_sec = record->second;
  time->tm_wday = record->dayOfWeek;
  time->tm_isdst = 0;
}

ZSBool time_tToZSTimeRec(std::time_t seconds, ZSTimeRec* record) {
  std::tm time;
  const bool known = gmtime_r(&seconds, &time) != nullptr;
  return StoreIfItFits(known ? &time : localtime_r(&seconds, &time), record);
}

std::time_t ZSTimeRecTotime_t(const ZSTimeRec* record) {
  std::tm time = BrokenDown(record);
  // `timegm` carries fields that are out of range, so January 32 counts as February 1. It does so
  // in the copy, not in the record.
  return timegm(&time);
}

ZSBool GetCurrentTimeInUTC(ZSTimeRec* record) {
  return time_tToZSTimeRec(std::time(nullptr), record);
}

ZSBool GetCurrentLocalTime(ZSTimeRec* record) {
  const std::time_t now = std::time(nullptr);
  return StoreIfItFits(std::localtime(&now), record);
}

ZSBool ZSTimeRecDiffTime(const ZSTimeRec* a, const ZSTimeRec* b, double* seconds) {
  const std::time_t timeA = ZSTimeRecTotime_t(a);
  const std::time_t timeB = ZSTimeRecTotime_t(b);
  if (timeA == kNoTime || timeB == kNoTime) return false;
  *seconds = std::difftime(timeA, timeB);
  return true;
}

ZSBool AddSecondsToZSTimeRec(const ZSTimeRec* record, double seconds, ZSTimeRec* sum) {
  const std::time_t start = ZSTimeRecTotime_t(record);
  if (start == kNoTime) return false;
  const double end = static_cast<double>(start) + seconds;
  // The lowest `time_t` is a power of two and so exact as a `double`, which the highest need not
  // be. The test comes before the cast, which is undefined for a value out of range, and it also
  // refuses a NaN.
  constexpr double kLimit = -static_cast<double>(std::numeric_limits<std::time_t>::min());
  return std::abs(end) < kLimit && time_tToZSTimeRec(static_cast<std::time_t>(end), sum);
}

ZSBool AdjustZSTimeRecForDST(ZSTimeRec* record) {
  std::tm time = BrokenDown(record);
  time.tm_isdst = -1;  // For mktime to find out.
  // Only the flag that `mktime` sets is used; the fields it may adjust belong to the copy.
  std::mktime(&time);
  return time.tm_isdst > 0 && AddSecondsToZSTimeRec(record, kSecondsPerHour, record);
}

int32_t GetLocalDistanceFromUTC() {
  const std::time_t now = std::time(nullptr);
  std::tm time;
  if (gmtime_r(&now, &time) == nullptr) return 0;
  // The UTC reading is taken for local standard time. In a zone one hour ahead, 12:00 UTC read as
  // local is 11:00 UTC, which gives -3600.
  return static_cast<int32_t>(std::difftime(std::mktime(&time), now));
}

ZSBool NormalizeZSTimeRecToUTC(ZSTimeRec* record) {
  if (const int ahead = SecondsAheadOfUTC(record)) {
    // With an offset of 2, 13:00 becomes 12:00, and the sum itself writes the offset 0.
    return AddSecondsToZSTimeRec(record, -ahead, record);
  }
  record->gmtOffset = 0;
  return true;
}

ZSBool NormalizeZSTimeRecToLocalTime(ZSTimeRec* record, ZSBool withDaylightSaving) {
  int ahead = -GetLocalDistanceFromUTC();
  // From 5 hours behind UTC to 1 hour ahead the shift is 3600 + 18000 seconds, so 08:00 becomes
  // 14:00.
  if (!AddSecondsToZSTimeRec(record, ahead - SecondsAheadOfUTC(record), record)) return false;
  if (withDaylightSaving && AdjustZSTimeRecForDST(record)) ahead += kSecondsPerHour;
  record->gmtOffset = static_cast<int16_t>(ahead / kSecondsPerHalfHour);
  return true;
}
