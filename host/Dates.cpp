/*
 * Converts between the plug-ins' time records and GLib's date-times, which date objects hold.
 * MomentOf and RecordOf do the two directions, and every change to an existing date object goes
 * through SetDate. A record carries its own offset from UTC, so a moment made from one keeps that
 * offset until it is turned into local time.
 */
#include "host/Dates.h"

#include "host/GlibOwners.h"
#include "host/Heap.h"
#include "host/Tables.h"
#include "zolvane/coretool.h"
#include "zolvane/extra.h"
#include "zolvane/view.h"

namespace host {
using Moment = std::unique_ptr<GDateTime, FreedBy<g_date_time_unref>>;
}

struct _t_ZSDateRec {
  static constexpr std::string_view kKind = "date";

  host::Moment moment;
};

namespace host {
namespace {

constexpr int kSecondsPerHalfHour = 30 * 60;
constexpr int kDaysPerWeek = 7;

Moment Now() { return Moment(g_date_time_new_now_local()); }

// Null when the record names no real date.
Moment MomentOf(const ZSTimeRec& record) {
  // The record counts its offset in half hours and GLib in seconds: 11 becomes 19800, which is
  // 5:30 ahead of UTC.
  const std::unique_ptr<GTimeZone, FreedBy<g_time_zone_unref>> zone(
      g_time_zone_new_offset(record.gmtOffset * kSecondsPerHalfHour));
  const Moment second(g_date_time_new(zone.get(), record.year, record.month, record.day,
                                      record.hour, record.minute, record.second));
  if (!second) return nullptr;
  // Added as a time span in microseconds, so 250 milliseconds become 250000, and 1000 or more
  // carry into the seconds.
  return Moment(g_date_time_add(second.get(), record.millisecond * G_TIME_SPAN_MILLISECOND));
}

// Each field is GLib's figure divided by its unit. An offset of 5:30 is 19800000000 microseconds,
// which gives 11 half hours again. GLib numbers the days from Monday as 1 to Sunday as 7, and the
// remainder makes Sunday 0.
ZSTimeRec RecordOf(const Moment& moment) {
  const auto field = [&](auto get, int64_t unit = 1) {
    return static_cast<int16_t>(get(moment.get()) / unit);
  };
  return {
      .year = field(g_date_time_get_year),
      .month = field(g_date_time_get_month),
      .day = field(g_date_time_get_day_of_month),
      .hour = field(g_date_time_get_hour),
      .minute = field(g_date_time_get_minute),
      .second = field(g_date_time_get_second),
      .millisecond = field(g_date_time_get_microsecond, G_TIME_SPAN_MILLISECOND),
      .dayOfWeek = static_cast<int16_t>(field(g_date_time_get_day_of_week) % kDaysPerWeek),
      .gmtOffset = field(g_date_time_get_utc_offset, kSecondsPerHalfHour * G_TIME_SPAN_SECOND),
  };
}

void SetDate(_t_ZSDateRec& date, Moment moment) {
  // Raised before the assignment, so a date that is given a bad record keeps its old moment.
  if (!moment) throw Raised{kErrBadArgument};
  date.moment = std::move(moment);
}

char* FormatTimeRec(const ZSTimeRec* record) {
  const Moment moment = MomentOf(*record);
  if (!moment) return nullptr;
  const GlibString text(g_date_time_format(moment.get(), "%F %T"));
  // GLib's string is freed on return, so the caller gets a copy.
  return CopyToHeap(text.get());
}

}  // namespace

void ProvideDates() {
  Provide(ZSExtra_NewDate, [] { return New<_t_ZSDateRec>(Now()); });
  Provide(ZSExtra_DestroyDate, Delete<_t_ZSDateRec>);
  Provide(ZSExtra_SetDateFromTimeRec,
          [](ZSDate date, const ZSTimeRec* record) { SetDate(Live(date), MomentOf(*record)); });
  Provide(ZSExtra_DateToLocalTime, [](ZSDate date) {
    SetDate(*date, Moment(g_date_time_to_local(Live(date).moment.get())));
  });
  Provide(ZSExtra_GetDateTimeRec,
          [](ZSDate date, ZSTimeRec* record) { *record = RecordOf(Live(date).moment); });
  Provide(CoreTool_GetCurrentTime, [](ZSTimeRec* record) { *record = RecordOf(Now()); });
  Provide(ZolvView_FormatTimeRec, FormatTimeRec);
}

}  // namespace host
