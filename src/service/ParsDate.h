// The dates of HTTP headers.
#pragma once

#include "zolvane/types.h"

// Reads any of these, and leaves the text as it is. After a failure the record is partly written.
//
//   Sun, 06 Nov 1994 08:49:37 GMT    RFC 1123. The zone is not read.
//   Sunday, 06-Nov-94 08:49:37 GMT   RFC 850. Two digits mean 1970 to 2069.
//   Sun Nov  6 08:49:37 1994         asctime.
//   1994-11-06T08:49:37.25+05:30     ISO 8601, with the day of the week of its date.
ZSBool DateTimeStringToZSTimeRec(char* text, ZSTimeRec* date);

// Writes the record's instant as it reads in GMT, with the day of the week of that date: a record
// with an offset is moved by it, and one with `kNoGmtOffset` is taken to be in GMT. The record's
// own day of the week and milliseconds are not read. Writes at most `kYXFRFC1123Size` bytes, and an
// empty text when the month is out of range.
void ZSTimeRecToRFC1123(const ZSTimeRec* date, char* text);
