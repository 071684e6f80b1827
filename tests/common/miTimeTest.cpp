/*
 * Checks the conversions between the clock, date records, PDF date strings, display formats and
 * dictionary entries under many time zones. Each zone is chosen through the TZ variable, which is
 * state of the whole process, so a test sets it before it asks for anything local. A record holds
 * its offset from Greenwich in half hours, while miTimeGMTOffset answers in minutes. Expected
 * values come from tables for zones with a fixed offset, and from the C library for zones with
 * summer time.
 */
#include "common/miTime.h"

#include <array>
#include <bit>
#include <chrono>

#include "host/Objects.h"
#include "host/Texts.h"
#include "support/EStrs.h"
#include "support/Faults.h"
#include "support/PluginTest.h"

namespace {

using Fields = std::array<int16_t, 9>;

// The cast compiles only while a record is exactly nine 16-bit fields. The day of the week, with
// Sunday as 0, is at index 7 and the offset at index 8.
Fields FieldsOf(const ZSTimeRec& record) { return std::bit_cast<Fields>(record); }

struct Zone {
  const char* setting;
  int16_t minutes;
  const char* suffix;
  const char* greenwichNoon;  // Of 7 May 2006.
};

void PrintTo(const Zone& zone, std::ostream* out) { *out << zone.setting; }

// TZ counts hours west of Greenwich as positive, so the signs are reversed: "PST8" is -480 minutes
// and "IST-5:30" is +330. The last zone pushes noon in Greenwich into the next day.
constexpr Zone kZones[] = {{"UTC0", 0, "Z", "2006-05-07 12:00:00"},
                           {"PST8", -480, "-08'00'", "2006-05-07 04:00:00"},
                           {"IST-5:30", 330, "+05'30'", "2006-05-07 17:30:00"},
                           {"NST3:30", -210, "-03'30'", "2006-05-07 08:30:00"},
                           {"TOT-13", 780, "+13'00'", "2006-05-08 01:00:00"}};
constexpr ZSTimeRec kGreenwichNoon = {2006, 5, 7, 12, 0, 0, 0, 0, 0};
constexpr time_t kGreenwichNoonSeconds = 1147003200;
constexpr int16_t kForeignZone = 19;  // +09'30'

class TimeZoneTest : public PluginTest, public testing::WithParamInterface<Zone> {
 protected:
  TimeZoneTest() { setenv("TZ", GetParam().setting, true); }

  static ZSTimeRec NoonIn(int16_t zone) {
    ZSTimeRec record = kGreenwichNoon;
    record.gmtOffset = zone;
    return record;
  }

  static std::string Spell(const ZSTimeRec& record, TimeFormat format) {
    return Take(miTimeRecToString(&record, format));
  }

  // Records count in half hours: -210 minutes becomes -7 and 330 becomes 11.
  const int16_t local = static_cast<int16_t>(GetParam().minutes / 30);
};
INSTANTIATE_TEST_SUITE_P(, TimeZoneTest, testing::ValuesIn(kZones));

TEST_P(TimeZoneTest, ReadsTheClockInTheLocalZone) {
  EXPECT_EQ(miTimeGMTOffset(), GetParam().minutes);
  ZSTimeRec record;
  miTimeGetTime(&record, kGreenwichNoonSeconds);
  EXPECT_EQ(Spell(record, TimeFormat::ViewerLocalTime), GetParam().greenwichNoon);
  // 7 May 2006 was a Sunday, day 0. In the zone 13 hours ahead the record falls on the 8th and
  // must give 1.
  EXPECT_EQ(record.dayOfWeek, record.day - 7);
  EXPECT_EQ(record.gmtOffset, local);

  const time_t before = miTimeSecs();
  // A time of 0 stands for the present moment, not for 1970.
  miTimeGetTime(&record, 0);
  tm now = {};
  strptime(Spell(record, TimeFormat::Dotted).c_str(), "%Y.%m.%d %T", &now);
  // timegm reads the local fields as if they were UTC, so taking off the zone's minutes gives the
  // true instant. It also fills in now.tm_wday, which the next check reads.
  EXPECT_NEAR(static_cast<double>(timegm(&now) - GetParam().minutes * 60 - before), 0, 30);
  EXPECT_EQ(record.dayOfWeek, now.tm_wday);
  EXPECT_EQ(record.gmtOffset, local);
}

TEST_P(TimeZoneTest, TheOffsetHoldsWhileGreenwichIsInAnotherYear) {
  // This is midnight UTC on 1 January 2009. One second earlier the zones ahead of Greenwich are
  // already in 2009, and at this instant those behind it are still in 2008. An offset worked out
  // from the days of the year alone would be wrong by a year there.
  constexpr time_t kEndOfALeapYear = 1230768000;  // 2008
  EXPECT_EQ(miTimeGMTOffsetAt(kEndOfALeapYear - 1), GetParam().minutes);
  EXPECT_EQ(miTimeGMTOffsetAt(kEndOfALeapYear), GetParam().minutes);
}

TEST_P(TimeZoneTest, NamesTheLocalZoneOnlyOnRequest) {
  const std::string suffix = GetParam().suffix;
  EXPECT_EQ(Spell(NoonIn(local), TimeFormat::PDF), "D:20060507120000");
  // For the local zone this format leaves out the offset but keeps the space before it.
  EXPECT_EQ(Spell(NoonIn(local), TimeFormat::Viewer), "2006-05-07 12:00:00 ");
  EXPECT_EQ(Spell(NoonIn(local), TimeFormat::PDFWithZone), "D:20060507120000" + suffix);
  // A format value outside the named ones gives the same text as PDFWithZone.
  EXPECT_EQ(Spell(NoonIn(local), TimeFormat{0xFFFF}), "D:20060507120000" + suffix);
  EXPECT_EQ(Spell(NoonIn(kForeignZone), TimeFormat::PDF), "D:20060507120000+09'30'");
  EXPECT_EQ(Spell(NoonIn(kForeignZone), TimeFormat::Dotted), "2006.05.07 12:00:00 +09'30'");
  EXPECT_EQ(Spell(NoonIn(kForeignZone), TimeFormat::Viewer), "2006-05-07 12:00:00 +09'30'");
}

TEST_P(TimeZoneTest, MovesARecordToLocalTimeIfTheHostCan) {
  EXPECT_EQ(Spell(kGreenwichNoon, TimeFormat::ViewerLocalTime), GetParam().greenwichNoon);
  // While this object lives the host's conversion raises an error. The record is then spelled with
  // its own fields unchanged, instead of failing the call.
  const Raising fault(ZSExtra_DateToLocalTime, kErrGeneral);
  EXPECT_EQ(Spell(kGreenwichNoon, TimeFormat::ViewerLocalTime), "2006-05-07 12:00:00");
}

TEST_P(TimeZoneTest, ParsesAnyPrefixOfADate) {
  // Missing fields take their lowest value, and a lone digit is ignored: "2006123" is month 12,
  // day 1. The weekday is worked out only when the text gives a day, so it stays 0 there although
  // 1 December 2006 was a Friday. Likewise the local zone is filled in for a full date and time
  // without a zone, but a shorter date keeps offset 0.
  const std::pair<const char*, Fields> cases[] = {
      {"D:2006", {2006, 1, 1}},
      {"2006123", {2006, 12, 1}},
      {"d:20060508", {2006, 5, 8, 0, 0, 0, 0, 1}},
      {"D:200605062359", {2006, 5, 6, 23, 59, 0, 0, 6}},
      {"D:20060507235958Z", {2006, 5, 7, 23, 59, 58}},
      {"D:20060507120000", FieldsOf(NoonIn(local))},
      {"D:20060507120000+05", FieldsOf(NoonIn(10))},
      {"D:20060507120000+05'30'", FieldsOf(NoonIn(11))},
      {"D:20060507120000-08'00'", FieldsOf(NoonIn(-16))},
      {"D:20060507120000-05'", FieldsOf(NoonIn(-10))},
  };
  for (const auto& [text, expected] : cases) {
    // The nines show that parsing overwrites every field, including those that the text leaves
    // out.
    ZSTimeRec record = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_TRUE(miTimeStringToTimeRec(text, &record)) << text;
    EXPECT_EQ(FieldsOf(record), expected) << text;
  }
}

TEST_P(TimeZoneTest, ADateSurvivesADictionary) {
  _t_QobDoc document;
  const ZSAtom key = Core_AtomFromString("ModDate");
  ZSTimeRec read;
  for (const ZSTimeRec& record : {NoonIn(local), NoonIn(kForeignZone), kGreenwichNoon}) {
    miTimeQobDictSetDate(document.root, key, &record);
    EXPECT_TRUE(miTimeQobDictGetDate(document.root, key, &read));
    EXPECT_EQ(FieldsOf(read), FieldsOf(record));
  }
  // Setting a null date removes the entry. Reading it then fails and clears the year, so nothing
  // of the last record passes for a date.
  miTimeQobDictSetDate(document.root, key, nullptr);
  EXPECT_FALSE(miTimeQobDictGetDate(document.root, key, &read));
  EXPECT_EQ(read.year, 0);
}

// Zones whose offset in January is not the one in July.
class SummerTimeTest : public PluginTest, public testing::WithParamInterface<const char*> {
 protected:
  SummerTimeTest() { SetZone(GetParam()); }

  // The tests call localtime_r themselves, and it need not look at TZ again after a change, hence
  // the tzset.
  static void SetZone(const char* zone) {
    setenv("TZ", zone, true);
    tzset();
  }

  // The C library's answers for the instant that `fields` name in UTC.
  static tm LocalAt(tm fields) {
    const time_t instant = timegm(&fields);
    tm local = {};
    localtime_r(&instant, &local);
    return local;
  }
  // Seconds become half hours: 7200 in a Berlin summer gives 4, and -18000 in a New York winter
  // gives -10.
  static int16_t ZoneAt(const tm& fields) {
    return static_cast<int16_t>(LocalAt(fields).tm_gmtoff / 1800);
  }
  static std::string SpelledZoneAt(const tm& fields) {
    char zone[sizeof "+0100"];
    const tm local = LocalAt(fields);
    strftime(zone, sizeof zone, "%z", &local);
    // Turns "+0100" into "+01'00'", the spelling of PDF dates.
    return std::string(zone, 3) + "'" + std::string(zone + 3, 2) + "'";
  }

  static ZSTimeRec Record(const tm& fields, int16_t zone) {
    ZSTimeRec record = TimeRecOf(fields);
    record.gmtOffset = zone;
    return record;
  }
  static std::string Spell(const ZSTimeRec& record, TimeFormat format) {
    return Take(miTimeRecToString(&record, format));
  }

  // Noon on the 15th of a month of 2006, in UTC.
  static tm Noon(int month) {
    tm fields = {};
    fields.tm_year = 106;
    fields.tm_mon = month;
    fields.tm_mday = 15;
    fields.tm_hour = 12;
    timegm(&fields);  // For the day of the week.
    return fields;
  }

  const tm kNoons[2] = {Noon(0), Noon(6)};
};
INSTANTIATE_TEST_SUITE_P(, SummerTimeTest, testing::Values("Europe/Berlin", "America/New_York"));

// The other tests with this fixture prove something only if this holds. Without time zone data the
// C library would use UTC for both noons.
TEST_P(SummerTimeTest, TheZonesDiffer) { EXPECT_NE(ZoneAt(kNoons[0]), ZoneAt(kNoons[1])); }

TEST_P(SummerTimeTest, ARecordCarriesTheOffsetOfItsOwnInstant) {
  for (const tm& noon : kNoons) {
    tm fields = noon;
    ZSTimeRec record;
    miTimeGetTime(&record, timegm(&fields));
    EXPECT_EQ(record.gmtOffset, ZoneAt(noon)) << noon.tm_mon;
    // The first 16 characters are "D:" and fourteen digits; the zone follows.
    EXPECT_EQ(Spell(record, TimeFormat::PDFWithZone).substr(16), SpelledZoneAt(noon));
  }
}

TEST_P(SummerTimeTest, TheLocalZoneIsTheOneAtTheRecordsInstant) {
  for (const tm& noon : kNoons) {
    SCOPED_TRACE(noon.tm_mon);
    const ZSTimeRec local = Record(noon, ZoneAt(noon));
    EXPECT_EQ(Spell(local, TimeFormat::PDF),
              "D:20060" + std::to_string(noon.tm_mon + 1) + "15120000");
    EXPECT_EQ(Spell(local, TimeFormat::ViewerLocalTime).substr(11), "12:00:00");

    // The offset that the zone has in the other half of the year.
    const int16_t other = ZoneAt(kNoons[noon.tm_mon == 0 ? 1 : 0]);
    // Noon on 15 January with Berlin's summer offset of 4 is 10:00 UTC, which is 11:00 there. So
    // the record counts as foreign: its zone is spelled out, and its hour moves in local time.
    const ZSTimeRec foreign = Record(noon, other);
    EXPECT_NE(Spell(foreign, TimeFormat::PDF).size(), 16U);
    EXPECT_NE(Spell(foreign, TimeFormat::ViewerLocalTime).substr(11), "12:00:00");
  }
}

TEST_P(SummerTimeTest, AZonelessDateIsInTheLocalZoneOfItsOwnInstant) {
  for (const tm& noon : kNoons) {
    const std::string text = "D:20060" + std::to_string(noon.tm_mon + 1) + "15120000";
    ZSTimeRec record;
    ASSERT_TRUE(miTimeStringToTimeRec(text.c_str(), &record));
    EXPECT_EQ(FieldsOf(record), FieldsOf(Record(noon, ZoneAt(noon)))) << text;
  }
}

TEST_P(SummerTimeTest, ADateInADocumentNamesTheSameInstantInEveryZone) {
  _t_QobDoc document;
  const ZSAtom key = Core_AtomFromString("ModDate");
  for (const tm& noon : kNoons) {
    const ZSTimeRec written = Record(noon, ZoneAt(noon));
    miTimeQobDictSetDate(document.root, key, &written);
    EXPECT_EQ(host::ValueOf<std::string>(host::EntryOf(document.root, "ModDate")),
              Spell(written, TimeFormat::PDFWithZone));
    // The tested zone comes last so that it is set again for the next noon, whose offset ZoneAt
    // takes from the current zone.
    for (const char* elsewhere : {"America/New_York", "Asia/Tokyo", GetParam()}) {
      SetZone(elsewhere);
      ZSTimeRec read;
      EXPECT_TRUE(miTimeQobDictGetDate(document.root, key, &read));
      EXPECT_EQ(FieldsOf(read), FieldsOf(written)) << elsewhere;
    }
  }
}

class TimeTest : public PluginTest {};

TEST_F(TimeTest, TheLocalZoneIsThatOfTheDateEvenBeyondThirtyTwoBitSeconds) {
  // Noon of dates that 32-bit seconds from 1970 do not reach, with the zone's offset there in half
  // hours, as the time zone database gives it (`date -d` through TZ).
  const struct {
    const char* zone;
    const char* date;
    // Offsets that are not whole half hours are cut toward zero: -04:56:02 is -17762 seconds, or
    // -9.87 half hours, and gives -9.
    int16_t halfHours;
  } cases[] = {{"Europe/Berlin", "D:20380715120000", 4},
               {"Europe/Berlin", "D:20400715120000", 4},
               {"Europe/Berlin", "D:20400115120000", 2},
               {"Europe/Berlin", "D:99990715120000", 4},
               {"America/New_York", "D:20400715120000", -8},
               {"America/New_York", "D:20400115120000", -10},
               {"America/New_York", "D:18500715120000", -9},  // -04:56:02
               {"Australia/Lord_Howe", "D:20400715120000", 21},
               {"Australia/Lord_Howe", "D:20400115120000", 22}};
  for (const auto& [zone, date, halfHours] : cases) {
    SCOPED_TRACE(testing::Message() << zone << " " << date);
    setenv("TZ", zone, true);
    ZSTimeRec record;
    ASSERT_TRUE(miTimeStringToTimeRec(date, &record));
    EXPECT_EQ(record.gmtOffset, halfHours);

    record.gmtOffset = halfHours;
    EXPECT_EQ(Take(miTimeRecToString(&record, TimeFormat::PDF)), date);
    // Half an hour off the local offset makes the zone foreign, so a suffix appears and the text
    // differs from the date.
    ++record.gmtOffset;
    EXPECT_NE(Take(miTimeRecToString(&record, TimeFormat::PDF)), date);
  }
}

TEST_F(TimeTest, ReadsEveryFormOfTheZone) {
  // Closing apostrophes may be missing, and a lone minute digit is ignored, so "+05'3" is 10.
  // Minutes are cut to half hours: 23'59' is 1439 minutes and gives 47.
  const std::pair<const char*, int16_t> cases[] = {
      {"+05'30'", 11}, {"+05'30", 11}, {"-05'30", -11}, {"+05", 10},   {"-05", -10},
      {"+05'", 10},    {"+05'3", 10},  {"+23'59'", 47}, {"+00'30", 1}, {"Z", 0},
  };
  for (const auto& [zone, halfHours] : cases) {
    ZSTimeRec record;
    EXPECT_TRUE(miTimeStringToTimeRec((std::string("D:20060507120000") + zone).c_str(), &record))
        << zone;
    EXPECT_EQ(record.gmtOffset, halfHours) << zone;
  }
}

TEST_F(TimeTest, RefusesMalformedDates) {
  ZSTimeRec record;
  for (const std::string text :
       {"", "200", "20x6", "2006x5", "20061301", "20060007", "20060500", "20060532",
        "20060507243000", "20060507126000", "20060507120060"}) {
    EXPECT_FALSE(miTimeStringToTimeRec(("D:" + text).c_str(), &record)) << text;
  }
  for (const std::string zone : {"*05'", "+05x", "+25'", "+24'00'", "-24", "+x5'", "+05'3x'",
                                 "+05'30x", "+05'60'", "+05'60"}) {
    EXPECT_FALSE(miTimeStringToTimeRec(("D:20060507120000" + zone).c_str(), &record)) << zone;
    // The date is stored before the zone is read, so a refused zone still leaves the hour in the
    // record.
    EXPECT_EQ(record.hour, 12);
  }
}

TEST_F(TimeTest, CountsWeekdaysFromMonday) {
  using namespace std::chrono;
  // A step of 11 days shares no factor with 7, so it meets every weekday. The span takes in 1900
  // and 2100, which are not leap years, and 2000, which is.
  for (sys_days day = 1899y / 12 / 1; day < sys_days(2101y / 1 / 1); day += days(11)) {
    const year_month_day date = day;
    ZSTimeRec record = {};
    record.year = static_cast<int16_t>(int(date.year()));
    record.month = static_cast<int16_t>(unsigned(date.month()));
    record.day = static_cast<int16_t>(unsigned(date.day()));
    // This function returns 0 for Monday and 6 for Sunday, unlike the dayOfWeek field, where
    // Sunday is 0.
    ASSERT_EQ(miTimeGetDayOfWeek(&record) + 1U, weekday(day).iso_encoding());
  }
}

TEST_F(TimeTest, FillsInPatterns) {
  const struct {
    int16_t hour;
    const char* pattern;
    // Lowercase m is the month and uppercase M the minute; a single H, M or s is padded with a
    // space. Runs without a meaning, such as "yyy", print nothing. A backslash makes the next
    // character literal, so the first d of "\dd" stays and the second gives the day, and a
    // backslash at the end is dropped.
    const char* expected;
  } cases[] = {{9, "d.m.yy dd.mm.yyyy", "7.5.06 07.05.2006"},
               {9, "HH:MM:ss|H:M:s", "09:05:03| 9: 5: 3"},
               {0, "hh t", "00 a"},
               {12, "h tt", "12 pm"},
               {13, "hh t", "01 p"},
               {9, "[y yyy ddd ttt j]", "[    ]"},
               {9, "\\dd\\\\\xE9\\", "d7\\\xE9"},
               {9, "ZZ zz", "-08'00' -0800-0800"}};
  for (const auto& [hour, pattern, expected] : cases) {
    const ZSTimeRec record = {2006, 5, 7, hour, 5, 3, 0, 0, -16};
    const Str out("old");
    miTimePrintf(out, &record, Str(pattern));
    EXPECT_EQ(Bytes(out), expected);
  }

  // One string is both pattern and output, so the pattern must survive until it has been read in
  // full. Characters that are not pattern letters pass through.
  const Str both(L"yyyy年m月");
  miTimePrintf(both, &kGreenwichNoon, both);
  EXPECT_EQ(State(both), Unicode(L"2006年5月"));
}

TEST_F(TimeTest, BecomesAHostTextOrAnEncodedString) {
  const HostText text(ZSExtra_NewText());
  ZSTextFromTimeRec(&kGreenwichNoon, TimeFormat::PDFWithZone, text.get());
  EXPECT_EQ(host::TextAsUtf8(text.get()), "D:20060507120000Z");
  EXPECT_EQ(State(Str(EStrNewFromTimeRec(&kGreenwichNoon, TimeFormat::PDFWithZone))),
            PDFDoc("D:20060507120000Z"));

  // A record of zeros means no date: it gives an empty text, or a null string, rather than a date
  // in year 0.
  const ZSTimeRec noDate = {};
  ZSTextFromTimeRec(&noDate, TimeFormat::Viewer, text.get());
  EXPECT_EQ(host::TextAsUtf8(text.get()), "");
  EXPECT_EQ(EStrNewFromTimeRec(&noDate, TimeFormat::ViewerLocalTime), nullptr);
}

TEST_F(TimeTest, ReadsOnlyFromADictionaryAndLeaksNothingWhenMemoryIsShort) {
  _t_QobDoc document;
  const QobObj date = document.AddString(Marked(L"D:1999"));
  const QobObj dictionary = document.AddDictionary({{"Date", date}});
  const ZSAtom key = Core_AtomFromString("Date");
  ZSTimeRec record;
  EXPECT_FALSE(miTimeQobDictGetDate(date, key, &record));
  EXPECT_FALSE(miTimeQobDictGetDate(dictionary, kZSAtomNull, &record));

  FailEachAllocation([&] {
    const bool read = miTimeQobDictGetDate(dictionary, key, &record);
    // The read must succeed exactly when the planned failure has not yet been reached. A read that
    // fails leaves year 0, not a half-filled record.
    EXPECT_EQ(read, host::AllocationFailureIsPending());
    EXPECT_EQ(record.year, read ? 1999 : 0);
  });
  FailEachAllocation([&] {
    const ZSErrorCode error =
        Guarded([&] { miTimeQobDictSetDate(dictionary, key, &kGreenwichNoon); });
    EXPECT_EQ(error == kErrNone, host::AllocationFailureIsPending());
  });
  FailEachAllocation([] {
    IgnoringErrors([] { EStrDelete(EStrNewFromTimeRec(&kGreenwichNoon, TimeFormat::Viewer)); });
  });
}

}  // namespace
