// Conversions and arithmetic of the host's time record. A function that answers a `ZSBool` answers
// false for a time that `time_t` or the record cannot hold.
#pragma once

#include <ctime>

#include "zolvane/types.h"

// The `gmtOffset` of a record that has no zone. It is treated as UTC.
inline constexpr int16_t kNoGmtOffset = -48;

// These carry the clock reading alone: milliseconds and offset are not read, and are written as 0.
void tmToZSTimeRec(const std::tm* time, ZSTimeRec* record);
void ZSTimeRecTotm(const ZSTimeRec* record, std::tm* time);  // Without the day of the year.
ZSBool time_tToZSTimeRec(std::time_t seconds, ZSTimeRec* record);
std::time_t ZSTimeRecTotime_t(const ZSTimeRec* record);  // Read as UTC; -1 on failure.
ZSBool GetCurrentTimeInUTC(ZSTimeRec* record);
ZSBool GetCurrentLocalTime(ZSTimeRec* record);
ZSBool ZSTimeRecDiffTime(const ZSTimeRec* a, const ZSTimeRec* b, double* seconds);  // a - b.
// `sum` may be `record`.
ZSBool AddSecondsToZSTimeRec(const ZSTimeRec* record, double seconds, ZSTimeRec* sum);
// Puts a local standard time an hour on, when daylight saving is in force at it. True if it did.
ZSBool AdjustZSTimeRecForDST(ZSTimeRec* record);

// The seconds that local standard time is behind UTC.
int32_t GetLocalDistanceFromUTC();

// The same moment in another zone.
ZSBool NormalizeZSTimeRecToUTC(ZSTimeRec* record);
ZSBool NormalizeZSTimeRecToLocalTime(ZSTimeRec* record, ZSBool withDaylightSaving);

// "D:YYYYMMDDHHmmSS", cut to fit `size` bytes.
void PDTimeRecToString(const ZSTimeRec* record, char* text, size_t size);
// The "D:", and everything after the year, may be missing. A zone is not read: a whole date gets
// `kNoGmtOffset`.
ZSBool PDStringToTimeRec(const char* text, ZSTimeRec* record);
