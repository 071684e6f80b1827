// The clock and the calendar, and dates in dictionaries.
#include "common/miTime.h"

#include "common/Guard.h"
#include "common/HostOwners.h"
#include "common/miUtils.h"
#include "zolvane/coretool.h"

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHalfHour = kMinutesPerHalfHour * kSecondsPerMinute;
constexpr int kLastRelativeYear = 999;

// All zero when the calendar does not reach that far.
tm LocalTime(time_t time) {
  tzset();
  tm local = {};
  return localtime_r(&time, &local) != nullptr ? local : tm{};
}

int16_t HalfHours(const tm& local) {
  return static_cast<int16_t>(local.tm_gmtoff / kSecondsPerHalfHour);
}

// The clock reading, with daylight saving left for the C library to find.
tm ReadingOf(const ZSTimeRec& record) {
  tm reading = {};
  reading.tm_year = record.year - kTmBaseYear;
  reading.tm_mon = record.month - 1;
  reading.tm_mday = record.day;
  reading.tm_hour = record.hour;
  reading.tm_min = record.minute;
  reading.tm_sec = record.second;
  reading.tm_isdst = -1;
  return reading;
}

}  // namespace

ZSTimeRec TimeRecOf(const tm& time) {
  return {.year = static_cast<int16_t>(time.tm_year + kTmBaseYear),
          .month = static_cast<int16_t>(time.tm_mon + 1),
          .day = static_cast<int16_t>(time.tm_mday),
          .hour = static_cast<int16_t>(time.tm_hour),
          .minute = static_cast<int16_t>(time.tm_min),
          .second = static_cast<int16_t>(time.tm_sec),
          .millisecond = 0,
          .dayOfWeek = static_cast<int16_t>(time.tm_wday),
          .gmtOffset = 0};
}

int32_t miTimeSecs() { return static_cast<int32_t>(std::time(nullptr)); }

int16_t miTimeGMTOffsetAt(time_t time) {
  return static_cast<int16_t>(LocalTime(time).tm_gmtoff / kSecondsPerMinute);
}

int16_t miTimeGMTOffset() { return miTimeGMTOffsetAt(std::time(nullptr)); }

int16_t miTimeLocalZoneAt(const ZSTimeRec& record) {
  tm reading = ReadingOf(record);
  return HalfHours(LocalTime(timegm(&reading) - time_t{record.gmtOffset} * kSecondsPerHalfHour));
}

int16_t miTimeLocalZoneOfReading(const ZSTimeRec& record) {
  tm reading = ReadingOf(record);
  return HalfHours(LocalTime(std::mktime(&reading)));
}

void miTimeGetTime(ZSTimeRec* record, time_t time) {
  if (time == 0) return CoreTool_GetCurrentTime(record);
  const tm local = LocalTime(time);
  *record = TimeRecOf(local);
  if (local.tm_year > kLastRelativeYear) record->year = static_cast<int16_t>(local.tm_year);
  record->gmtOffset = HalfHours(local);
}

// Zeller's congruence, in which the year starts with March.
int16_t miTimeGetDayOfWeek(const ZSTimeRec* record) {
  const bool beforeMarch = record->month <= 2;
  const int month = beforeMarch ? record->month + 12 : record->month;
  const int year = beforeMarch ? record->year - 1 : record->year;
  const int leapDays = year / 4 - year / 100 + year / 400;
  return static_cast<int16_t>((record->day + 2 * month + 3 * (month + 1) / 5 + year + leapDays) %
                              7);
}

void miTimeQobDictSetDate(QobObj dictionary, ZSAtom key, const ZSTimeRec* record) {
  if (record == nullptr) return Qob_DictRemove(dictionary, key);
  WithOwners<HostString>([&](HostString& date) {
    date.reset(miTimeRecToString(record, TimeFormat::PDFWithZone));
    if (!date) RaiseError(kErrBareNoMemory);
    const auto length = static_cast<int32_t>(miStrlen(date.get()));
    Qob_DictPut(dictionary, key,
                Qob_NewString(Qob_GetObjDoc(dictionary), false, date.get(), length));
  });
}

ZSBool miTimeQobDictGetDate(QobObj dictionary, ZSAtom key, ZSTimeRec* record) {
  record->year = 0;
  EStrOwner text;
  ZSBool parsed = false;
  IgnoringErrors([&] {
    if (Qob_GetObjType(dictionary) != kQobDictionary || key == kZSAtomNull) return;
    text.reset(EStrNewFromQobObjImpl(Qob_DictGet(dictionary, key)));
    EStrSetEncoding(text.get(), kESEPDFDoc);
    parsed = miTimeStringToTimeRec(text->bytes, record);
  });
  return parsed;
}
