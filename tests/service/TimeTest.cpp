/*
 * Checks how time records are read from and written as HTTP and PDF dates, moved between zones and
 * added to, and how the clock and timers advance. Small helpers turn each result into a list of
 * fields or a string, and an empty one stands for a refusal. Offsets from GMT count half hours,
 * positive to the east. For long ranges of dates the C library supplies the expected values. The
 * time zone belongs to the whole process, so tests that depend on it set it themselves.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "common/miTime.h"
#include "service/ElapsTim.h"
#include "service/YXFPI.h"
#include "service/ZSTimeRc.h"
#include "support/HostTest.h"
#include "support/Locales.h"

namespace {

using namespace std::chrono_literals;

// Year, month, day, hour, minute, second, millisecond, day of the week and offset.
using Fields = std::vector<int>;

Fields FieldsOf(const ZSTimeRec& t) {
  return {t.year,   t.month,       t.day,       t.hour,     t.minute,
          t.second, t.millisecond, t.dayOfWeek, t.gmtOffset};
}

// Records start out with nines, so a field that a reader forgets to set shows up in the
// comparison.
constexpr ZSTimeRec kStale = {9, 9, 9, 9, 9, 9, 9, 9, 9};
constexpr ZSTimeRec kSunday = {1994, 11, 6, 8, 49, 37, 0, 0, 0};
constexpr std::time_t kSundayInSeconds = 784'111'777;

// Empty when the text is refused.
Fields HttpDate(std::string text) {
  ZSTimeRec date = kStale;
  return Netrova().DateTimeStringToZSTimeRec(text.data(), &date) ? FieldsOf(date) : Fields();
}

Fields PdfDate(const char* text) {
  ZSTimeRec date = kStale;
  return PDStringToTimeRec(text, &date) ? FieldsOf(date) : Fields();
}

std::string Rfc1123(const ZSTimeRec& date) {
  std::string text(64, '*');
  Netrova().ZSTimeRecToRFC1123(&date, text.data());
  // The date has 29 characters and a terminating zero, bytes 0 to 29. The stars from byte 30 on
  // have to be untouched.
  EXPECT_EQ(text.substr(30), std::string(34, '*'));
  // Going through c_str() cuts the result at the terminating zero, so a date that was not written
  // comes back empty.
  return text.c_str();
}

void SetZone(const char* zone) {
  setenv("TZ", zone, 1);
  // Makes the C library take up the new TZ at once; not all of its time functions look at the
  // variable again.
  tzset();
}

TEST(HttpDates, ReadsTheThreeFormsOfHttp) {
  // The first three are the standard forms. The last shows what else is let through: a shortened
  // day name, any case, single digits and a trailing zone, which is ignored, so the hour stays 8.
  for (const char* text : {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
                           "Sun Nov  6 08:49:37 1994", "su,6 NOVEMBER 1994 8:49:37 +0100"}) {
    EXPECT_EQ(HttpDate(text), FieldsOf(kSunday)) << text;
  }
  // Two-digit years up to 69 belong to the 2000s, and from 70 on to the 1900s. The day of the week
  // is copied from the text: 31 December 2069 is a Tuesday, yet 6 for "Sat" is expected.
  EXPECT_EQ(HttpDate("Sat, 31-12-69 23:59:59"), (Fields{2069, 12, 31, 23, 59, 59, 0, 6, 0}));
  EXPECT_EQ(HttpDate("Thu, 01-Jan-70 00:00:00"), (Fields{1970, 1, 1, 0, 0, 0, 0, 4, 0}));
}

using HttpDatesTest = HostTest;

TEST_F(HttpDatesTest, ReadNamesInEveryLocale) {
  ASSERT_TRUE(CompileTurkishLocales(folder));
  for (const char* locale : kTurkishLocales) {
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
    for (const char* text : {"FRI, 11 NOV 1994 08:49:37 GMT", "FRIDAY, 11-Nov-94 08:49:37 GMT"}) {
      EXPECT_EQ(HttpDate(text), (Fields{1994, 11, 11, 8, 49, 37, 0, 5, 0})) << locale << text;
    }
  }
}

TEST(HttpDates, ReadsIso8601) {
  // Each list holds second, millisecond, day of the week and offset. Digits past the millisecond
  // are cut, not rounded, so .05799 gives 57. The offset +05:30 is 5 * 2 + 1 = 11, while the 45
  // minutes of +05:45 add nothing to 10.
  const std::pair<const char*, Fields> cases[] = {{"37Z", {37, 0, 0, 0}},
                                                  {"37.25+05:30", {37, 250, 0, 11}},
                                                  {"60-08:00", {60, 0, 0, -16}},
                                                  {"37.0579999999999999Z", {37, 57, 0, 0}},
                                                  {"37.57+05:45", {37, 570, 0, 10}}};
  for (const auto& [tail, last] : cases) {
    Fields expected = {1994, 11, 6, 8, 49};
    expected.insert(expected.end(), last.begin(), last.end());
    EXPECT_EQ(HttpDate(std::string("1994-11-06T08:49:") + tail), expected) << tail;
  }
}

// The C library's reading of an instant in GMT.
std::tm GmtOf(std::time_t seconds) {
  std::tm time = {};
  EXPECT_NE(gmtime_r(&seconds, &time), nullptr) << seconds;
  return time;
}

// The offset is only attached. The caller has to pass a time that is already shifted to it.
ZSTimeRec RecordOf(const std::tm& time, int16_t offset) {
  ZSTimeRec record = TimeRecOf(time);
  record.gmtOffset = offset;
  return record;
}

// Days apart, and at other times of day, from before 1970 to the end of 32-bit seconds.
template <typename Check>
void AtInstantsOfManyYears(const Check& check) {
  // The odd step changes the hour, minute, second and day of the week from one instant to the
  // next. It gives about 3,700 instants between 1903 and 2037.
  constexpr std::time_t kStep = 13 * 86'400 + 7 * 3600 + 61;
  for (std::time_t seconds = -2'100'000'000; seconds < 2'140'000'000; seconds += kStep) {
    check(seconds);
  }
}

TEST(HttpDates, GiveAnIsoDateTheDayOfTheWeekOfItsDate) {
  AtInstantsOfManyYears([](std::time_t seconds) {
    const std::tm time = GmtOf(seconds);
    char text[64];
    // The GMT fields are merely labelled +05:30. The expected day of the week is that of the date
    // as written, so a reader that first moved the time to GMT would fail for times before 05:30.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+05:30", &time);
    ASSERT_EQ(HttpDate(text), FieldsOf(RecordOf(time, 11)));
  });
  EXPECT_EQ(HttpDate("2024-01-01T00:00:00Z"), (Fields{2024, 1, 1, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(HttpDate("0001-01-01T00:00:00Z"), (Fields{1, 1, 1, 0, 0, 0, 0, 1, 0}));  // A Monday.
}

TEST(HttpDates, WriteTheGmtTimeOfTheInstantOfTheRecord) {
  AtInstantsOfManyYears([](std::time_t seconds) {
    const std::tm time = GmtOf(seconds);
    char gmt[64];
    std::strftime(gmt, sizeof gmt, "%a, %d %b %Y %H:%M:%S GMT", &time);
    for (const int16_t offset : std::initializer_list<int16_t>{-24, -16, -7, -1, 1, 11, 19, 28}) {
      // The record shows the local time at its offset, for 11 that is 11 * 1800 = 19,800 s ahead,
      // and the writer has to take the same amount off again.
      ASSERT_EQ(Rfc1123(RecordOf(GmtOf(seconds + offset * 1800), offset)), gmt) << offset;
    }
    // A record without a known offset is written as if it were in GMT.
    ASSERT_EQ(Rfc1123(RecordOf(time, kNoGmtOffset)), gmt);
  });

  // An hour behind GMT, where the leap days of the centuries fall or do not.
  const std::pair<ZSTimeRec, const char*> lastHours[] = {
      {{1900, 2, 28, 23, 0, 0, 0, 0, -2}, "Thu, 01 Mar 1900 00:00:00 GMT"},
      {{2000, 2, 28, 23, 0, 0, 0, 0, -2}, "Tue, 29 Feb 2000 00:00:00 GMT"},
      {{2100, 2, 28, 23, 0, 0, 0, 0, -2}, "Mon, 01 Mar 2100 00:00:00 GMT"},
      {{2400, 2, 28, 23, 0, 0, 0, 0, -2}, "Tue, 29 Feb 2400 00:00:00 GMT"},
      {{0, 12, 31, 23, 0, 0, 0, 0, -2}, "Mon, 01 Jan 0001 00:00:00 GMT"}};
  // An offset of -2 adds one hour, so 23:00 becomes midnight of the next day. After 28 February
  // that is 1 March in 1900 and 2100 but 29 February in 2000 and 2400, as only centuries divisible
  // by 400 have a leap day.
  for (const auto& [record, gmt] : lastHours) EXPECT_EQ(Rfc1123(record), gmt);

  std::string text = "2024-01-01T12:00:00+05:30";
  ZSTimeRec date = kStale;
  ASSERT_TRUE(Netrova().DateTimeStringToZSTimeRec(text.data(), &date));
  EXPECT_EQ(Rfc1123(date), "Mon, 01 Jan 2024 06:30:00 GMT");
}

TEST(HttpDates, RefusesWhatIsMalformedOrOutOfRange) {
  // Two of the numbers would pass if they wrapped: 67530 - 65536 = 1994 as a 16-bit year, and
  // 4294967302 - 2^32 = 6 as a day. Second 60 is refused in this form, though the ISO form takes
  // it.
  for (const char* text :
       {"S, 06 Nov 1994 08:49:37", "Sundays, 06 Nov 1994 08:49:37", "Sun, 32 Nov 1994 08:49:37",
        "Sun, 06 No 1994 08:49:37", "Sun, 06 13 1994 08:49:37", "Sun, 06 Nov -1994 08:49:37",
        "Sun, 06 Nov 67530 08:49:37", "Sun, 4294967302 Nov 1994 08:49:37",
        "Sun, 06 Nov 1994 24:49:37", "Sun, 06 Nov 1994 08:60:37", "Sun, 06 Nov 1994 08:49:60",
        "1994-11-06T08:49:37+24:00", "1994-11-06T08:49:37 05:00"}) {
    EXPECT_EQ(HttpDate(text), Fields()) << text;
  }
  // Each of these is one character away from being complete.
  for (std::string text :
       {"1994-11-06T08:49:37.25+05:3", "Sun Nov  6 08:49:37 ", "Sun, 06 Nov 1994 08:49:"}) {
    // Each shorter beginning is tried too. One of them is "1994-11-06T08:49:37", so an ISO date
    // without a zone is refused.
    for (; !text.empty(); text.pop_back()) EXPECT_EQ(HttpDate(text), Fields()) << text;
  }
  EXPECT_EQ(HttpDate(""), Fields());
}

TEST(HttpDates, WritesAtMostThirtyBytes) {
  EXPECT_EQ(Rfc1123(kSunday), "Sun, 06 Nov 1994 08:49:37 GMT");
  // The record's own day of the week is not read. 31 December 987 was a Monday.
  EXPECT_EQ(Rfc1123({987, 12, 31, 23, 0, 0, 5, 6, 2}), "Mon, 31 Dec 0987 22:00:00 GMT");
  EXPECT_EQ(Rfc1123({1994, 1, 6, 8, 49, 37, 0, -1, 0}), "Thu, 06 Jan 1994 08:49:37 GMT");
  // The offset has to be applied without carrying second 60 into the next minute: 05:29:60 less
  // 5:30 is 23:59:60 on the day before.
  for (const ZSTimeRec& leap :
       {ZSTimeRec{2016, 12, 31, 23, 59, 60, 0, 6, 0}, {2017, 1, 1, 5, 29, 60, 0, 0, 11}}) {
    EXPECT_EQ(Rfc1123(leap), "Sat, 31 Dec 2016 23:59:60 GMT");
  }
  // With the extreme values of 16 bits only the length matters: the text must still fit the 30
  // bytes that callers provide.
  EXPECT_EQ(Rfc1123({-32768, 1, -32768, -32768, -32768, -32768, 0, 0, 0}).size(), 29U);
  EXPECT_EQ(Rfc1123({32767, 12, 32767, 32767, 32767, 32767, 0, 0, -32768}).size(), 29U);
  for (const int16_t month : std::initializer_list<int16_t>{0, 13}) {
    // A month outside 1 to 12 has no name, and the result is an empty string instead of a partial
    // date.
    EXPECT_EQ(Rfc1123({1994, month, 6, 8, 49, 37, 0, 0, 0}), "");
  }
}

TEST(PdfDates, ReadsAsMuchAsThereIs) {
  // Missing parts take their lowest value. The day of the week is set to 0 and not worked out, as
  // 1 January 1994 was a Saturday.
  EXPECT_EQ(PdfDate("1994"), (Fields{1994, 1, 1, 0, 0, 0, 0, 0, 0}));
  // The last 0 is only half of a day and is dropped, so the day is 1.
  EXPECT_EQ(PdfDate("D:1994110"), (Fields{1994, 11, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(PdfDate("D:19941106084937+01'00'"), (Fields{1994, 11, 6, 8, 49, 37, 0, 0, -48}));
  for (const char* text : {"", "D:199", "D:-994", "199413", "19941100", "1994Z", "1994110624"}) {
    EXPECT_EQ(PdfDate(text), Fields()) << text;
  }
}

TEST(PdfDates, AreCutToTheirBuffer) {
  // Two characters for "D:", fourteen digits and the terminating zero.
  char text[17];
  PDTimeRecToString(&kSunday, text, sizeof text);
  EXPECT_STREQ(text, "D:19941106084937");
  // Nine characters and the zero fit, so the cut falls in the middle of the day.
  PDTimeRecToString(&kSunday, text, 10);
  EXPECT_STREQ(text, "D:1994110");
}

struct Zone {
  const char* rule;
  int16_t halfHoursEast;  // Of its standard time.
  bool savesInJanuary;
  bool savesInJuly;
};

// In these rules the sign is reversed: "IST-5:30" lies 5:30 east, hence 11, and "PST8" lies west,
// hence -16. The changes to daylight saving are spelled out, so no zone database is needed. The
// last zone is in the southern hemisphere and saves in January.
constexpr Zone kZones[] = {{"UTC0", 0, false, false},
                           {"CET-1CEST,M3.5.0,M10.5.0/3", 2, false, true},
                           {"PST8PDT,M3.2.0,M11.1.0", -16, false, true},
                           {"IST-5:30", 11, false, false},
                           {"ACST-9:30ACDT,M10.1.0,M4.1.0/3", 19, true, false}};

template <typename Check>
void InEveryZone(const Check& check) {
  for (const Zone& zone : kZones) {
    // Names the zone in each failure, since the checks are the same for all of them.
    SCOPED_TRACE(zone.rule);
    SetZone(zone.rule);
    check(zone);
  }
}

TEST(TimeRecords, CountSecondsInUtcWhateverTheZone) {
  InEveryZone([](const Zone&) {
    ZSTimeRec time = kStale;
    ASSERT_TRUE(time_tToZSTimeRec(kSundayInSeconds, &time));
    EXPECT_EQ(FieldsOf(time), FieldsOf(kSunday));
    EXPECT_EQ(ZSTimeRecTotime_t(&kSunday), kSundayInSeconds);

    // 480 days after 6 November 1994 is 29 February 1996. As 480 % 7 = 4, the Sunday becomes a
    // Thursday.
    const double toLeapDay = 480 * 86'400;
    // The same record is input and output, so the function must have finished reading it before it
    // writes. The extra 0.9 s is dropped and does not show in the milliseconds.
    ASSERT_TRUE(AddSecondsToZSTimeRec(&time, toLeapDay + 0.9, &time));
    EXPECT_EQ(FieldsOf(time), (Fields{1996, 2, 29, 8, 49, 37, 0, 4, 0}));
    double difference = 0;
    ASSERT_TRUE(ZSTimeRecDiffTime(&kSunday, &time, &difference));
    // The first record minus the second, so an earlier first one gives a negative number.
    EXPECT_EQ(difference, -toLeapDay);
  });
}

TEST(TimeRecords, NormalizeToUtc) {
  const auto inUtc = [](int16_t offset) {
    ZSTimeRec time = {2020, 1, 1, 0, 30, 0, 0, 3, offset};
    return NormalizeZSTimeRecToUTC(&time) ? FieldsOf(time) : Fields();
  };
  // One hour east of UTC, 00:30 is 23:30 of the day before, so the day of the week and the year
  // have to step back too. An offset of -7 adds 3:30 and gives 04:00.
  EXPECT_EQ(inUtc(2), (Fields{2019, 12, 31, 23, 30, 0, 0, 2, 0}));
  EXPECT_EQ(inUtc(-7), (Fields{2020, 1, 1, 4, 0, 0, 0, 3, 0}));
  EXPECT_EQ(inUtc(kNoGmtOffset), (Fields{2020, 1, 1, 0, 30, 0, 0, 3, 0}));
}

TEST(TimeRecords, NormalizeToLocalTimeAndStayTheSameMoment) {
  const auto expectOffset = [](int16_t month, bool withDaylightSaving, int offset) {
    ZSTimeRec time = {2020, month, 15, 13, 0, 0, 0, 3, 2};  // Noon in UTC.
    ASSERT_TRUE(NormalizeZSTimeRecToLocalTime(&time, withDaylightSaving));
    // Noon is 24 half hours, so the local time is 24 + offset of them: for 11 that is 35, or
    // 17:30. The date never changes in these zones, and the 15th is a Wednesday in both January
    // and July 2020.
    EXPECT_EQ(FieldsOf(time), (Fields{2020, month, 15, (24 + offset) / 2, (24 + offset) % 2 * 30, 0,
                                      0, 3, offset}));
  };
  InEveryZone([&](const Zone& zone) {
    // This function counts seconds the other way round, positive to the west, and leaves daylight
    // saving out: 2 half hours east give -3600.
    EXPECT_EQ(GetLocalDistanceFromUTC(), zone.halfHoursEast * -1800);
    expectOffset(7, false, zone.halfHoursEast);
    expectOffset(1, true, zone.halfHoursEast + (zone.savesInJanuary ? 2 : 0));
    expectOffset(7, true, zone.halfHoursEast + (zone.savesInJuly ? 2 : 0));
  });
}

TEST(TimeRecords, ReadTheClock) {
  SetZone("IST-5:30");
  ZSTimeRec utc;
  ZSTimeRec local;
  const std::time_t before = std::time(nullptr);
  ASSERT_TRUE(GetCurrentTimeInUTC(&utc) && GetCurrentLocalTime(&local));
  const std::time_t after = std::time(nullptr);
  // The conversion to seconds reads the fields as UTC and ignores the offset, so the local record
  // comes out 11 * 1800 s too high.
  for (const std::time_t now : {ZSTimeRecTotime_t(&utc), ZSTimeRecTotime_t(&local) - 11 * 1800}) {
    EXPECT_TRUE(now >= before && now <= after) << now;
  }
}

TEST(TimeRecords, RefuseWhatTheyCannotHold) {
  ZSTimeRec sum = kStale;
  // 2e12 s is more than 60,000 years, too many for a 16-bit year. NaN compares false with
  // everything, so a range check has to be written so that it fails. The output record must stay
  // as it was.
  for (const double seconds : {2e12, -1e300, double{NAN}}) {
    EXPECT_FALSE(AddSecondsToZSTimeRec(&kSunday, seconds, &sum)) << seconds;
  }
  EXPECT_EQ(FieldsOf(sum), FieldsOf(kStale));
}

TEST(Timers, FollowTheTimeOfDay) {
  ElapsedTimeObj timer;
  const auto start = std::chrono::system_clock::now();
  timer.RecordStartTime();
  const uint32_t firstTicks = ZSTicks();
  // Less than a second's worth, so the ticks do not count from the epoch of the clock.
  EXPECT_LT(firstTicks, 60U);

  std::this_thread::sleep_for(1100ms);
  // 1.1 s are 66 ticks. Both readings are cut to whole ticks, so their difference may be one less,
  // hence the limit of 65 below.
  const uint32_t ticks = ZSTicks() - firstTicks;
  const int32_t seconds = timer.GetElapsedTime();
  // Measured from before the first reading until after the last, so it is an upper bound for both
  // however long the sleep really took.
  const std::chrono::duration<double> passed = std::chrono::system_clock::now() - start;
  EXPECT_TRUE(ticks >= 65 && ticks <= passed.count() * 60 + 1) << ticks;
  EXPECT_TRUE(seconds >= 1 && seconds <= passed.count() + 2) << seconds;
}

}  // namespace
