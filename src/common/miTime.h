// Time records: the clock, formatting by pattern, and PDF date strings (ISO 32000-1, 7.9.4).
#pragma once

#include <ctime>

#include "common/miEStr.h"

inline constexpr int kMinutesPerHalfHour = 30;
inline constexpr int kTmBaseYear = 1900;

enum class TimeFormat : uint16_t {
  // These three name the zone only when it is not the local one at the record's instant.
  PDF = 0,     // D:20060507120000+05'30'
  Dotted = 1,  // 2006.05.07 12:00:00 +05'30'
  Viewer = 2,  // The viewer's own text, a space and the zone.

  PDFWithZone = 3,     // Any unknown format is taken as this one.
  ViewerLocalTime = 4  // The viewer's own text of the same moment in the local zone.
};

// The same clock reading, with an offset of 0.
ZSTimeRec TimeRecOf(const tm& time);

int32_t miTimeSecs();
// The local zone's distance from GMT in minutes, east being positive.
int16_t miTimeGMTOffsetAt(time_t time);
int16_t miTimeGMTOffset();  // Now.
// In the half hours of a record: the local zone at the instant that the record names in its own
// zone, and the local zone that the record's clock reading is in when it has no zone of its own.
int16_t miTimeLocalZoneAt(const ZSTimeRec& record);
int16_t miTimeLocalZoneOfReading(const ZSTimeRec& record);
// Local time at `time`, with the zone in force then, or now if `time` is 0.
void miTimeGetTime(ZSTimeRec* record, time_t time);
// 0 is Monday here, whereas a record's field has 0 for Sunday.
int16_t miTimeGetDayOfWeek(const ZSTimeRec* record);

// Replaces `out` by the pattern with its fields filled in. A field is a run of one letter:
//
//   d dd  m mm  yy yyyy  day, month and year
//   H HH  h hh  M MM  s ss  hour of 24 or 12, minute and second
//   t tt  "a" or "p", "am" or "pm"
//   Z ZZ  the zone as +05'30' or "Z"; only ZZ writes the local zone too
//   z     the zone as +0530 or "Z"
//
// Runs of other lengths, and the letter j, give nothing. A backslash protects the next character.
void miTimePrintf(EStr out, const ZSTimeRec* record, ConstEStr pattern);

// A host block; null when the viewer has no text for the record or the block cannot be made.
char* miTimeRecToString(const ZSTimeRec* record, TimeFormat format);
// Where there is no string, the first leaves `text` empty and the second answers null.
void ZSTextFromTimeRec(const ZSTimeRec* record, TimeFormat format, ZSText text);
EStr EStrNewFromTimeRec(const ZSTimeRec* record, TimeFormat format);

// Accepts a PDF date that stops anywhere after its year. A full time without a zone is local. The
// zone may end without its last apostrophe, or after its hours. After a failure the record holds
// the fields that came before the fault.
ZSBool miTimeStringToTimeRec(const char* text, ZSTimeRec* record);

// The date is written with its zone, so that it names the same instant wherever it is read. A null
// record removes the key.
void miTimeQobDictSetDate(QobObj dictionary, ZSAtom key, const ZSTimeRec* record);
// Never raises. The year is 0 when there is nothing to parse.
ZSBool miTimeQobDictGetDate(QobObj dictionary, ZSAtom key, ZSTimeRec* record);
