// Time records as text.
#include <cstdlib>

#include "common/Guard.h"
#include "common/HostOwners.h"
#include "common/miTime.h"
#include "common/miUtils.h"
#include "zolvane/pdmodel.h"
#include "zolvane/view.h"

namespace {

constexpr int kNoon = 12;
constexpr int kYearsPerCentury = 100;
constexpr std::u16string_view kFieldLetters = u"dmyHhMstZj";

// Appends ASCII, whatever the record's encoding.
[[gnu::format(printf, 2, 3)]] void Print(EStr out, const char* format, ...) {
  char text[sizeof "+16384'30'"];
  va_list arguments;
  va_start(arguments, format);
  miVsnprintfSAFE(text, sizeof text, format, arguments);
  va_end(arguments);
  for (const char character : std::string_view(text)) EStrCatChar(out, character);
}

// A single letter pads the number with spaces to `width`, and a double one with a zero.
void PrintNumber(EStr out, int32_t run, int width, int value) {
  if (run == 1) Print(out, "%*d", width, value);
  if (run == 2) Print(out, "%02d", value);
}

void PrintZone(EStr out, int halfHours, const char* separator) {
  if (halfHours == 0) return Print(out, "Z");
  const auto [hours, halves] = std::div(std::abs(halfHours), 2);
  Print(out, "%c%02d%s%s%s", halfHours < 0 ? '-' : '+', hours, separator, halves != 0 ? "30" : "00",
        separator);
}

void PrintField(EStr out, const ZSTimeRec& record, ESChar letter, int32_t run) {
  switch (letter) {
    case 'd':
      return PrintNumber(out, run, 1, record.day);
    case 'm':
      return PrintNumber(out, run, 1, record.month);
    case 'H':
      return PrintNumber(out, run, 2, record.hour);
    case 'h':
      return PrintNumber(out, run, 1, record.hour > kNoon ? record.hour - kNoon : record.hour);
    case 'M':
      return PrintNumber(out, run, 2, record.minute);
    case 's':
      return PrintNumber(out, run, 2, record.second);
    case 't':
      if (run <= 2) Print(out, "%.*s", run, record.hour < kNoon ? "am" : "pm");
      return;
    case 'y':
      if (run == 2) Print(out, "%02d", record.year % kYearsPerCentury);
      if (run == 4) Print(out, "%04d", record.year);
      return;
    case 'Z':
      if (run == 2 || record.gmtOffset != miTimeLocalZoneAt(record)) {
        PrintZone(out, record.gmtOffset, "'");
      }
      return;
    default:
      return;
  }
}

void AppendByPattern(EStr out, const ZSTimeRec& record, ConstEStr pattern) {
  const int32_t count = EStrGetCharLen(pattern);
  for (int32_t next = 0; next < count;) {
    const ESChar character = EStrCharAt(pattern, next++);
    if (character == '\\') {
      if (next < count) EStrCatChar(out, EStrCharAt(pattern, next++));
    } else if (character == 'z') {
      PrintZone(out, record.gmtOffset, "");
    } else if (kFieldLetters.find(character) != std::u16string_view::npos) {
      int32_t run = 1;
      for (; EStrCharAt(pattern, next) == character; ++next) ++run;
      PrintField(out, record, character, run);
    } else {
      EStrCatChar(out, character);
    }
  }
}

// A host block of `prefix` and the filled-in pattern.
char* NewString(const char* prefix, const ZSTimeRec& record, const char* patternText) {
  return WithOwners<EStrOwner, EStrOwner>([&](EStrOwner& text, EStrOwner& pattern) {
    text.reset(EStrNewImpl(prefix, kESEDefault));
    pattern.reset(EStrNewImpl(patternText, kESEDefault));
    AppendByPattern(text.get(), record, pattern.get());
    return miCopyStrImpl(text->bytes);
  });
}

char* NewViewerStringWithZone(const ZSTimeRec& record) {
  return WithOwners<HostString>([&](HostString& date) {
    date.reset(ZolvView_FormatTimeRec(&record));
    return date ? NewString(date.get(), record, " Z") : nullptr;
  });
}

// The record as it is, if the host cannot move it.
ZSTimeRec InLocalZone(ZSTimeRec record) {
  if (record.gmtOffset == miTimeLocalZoneAt(record)) return record;
  std::unique_ptr<_t_ZSDateRec, ReleasedBy<ZSExtra_DestroyDate>> date;
  IgnoringErrors([&] {
    date.reset(ZSExtra_NewDate());
    ZSExtra_SetDateFromTimeRec(date.get(), &record);
    ZSExtra_DateToLocalTime(date.get());
    ZSExtra_GetDateTimeRec(date.get(), &record);
  });
  return record;
}

// Calls `use` with the record's string as a host text, if it has one.
template <typename Use>
void WithText(const ZSTimeRec* record, TimeFormat format, const Use& use) {
  WithOwners<HostString, HostText>([&](HostString& string, HostText& text) {
    string.reset(miTimeRecToString(record, format));
    if (!string) return;
    text.reset(ZSExtra_TextFromEncoded(string.get(), PDModel_GetDocEncoding()));
    use(text.get());
  });
}

}  // namespace

void miTimePrintf(EStr out, const ZSTimeRec* record, ConstEStr pattern) {
  WithOwners<EStrOwner>([&](EStrOwner& copy) {
    copy.reset(EStrCopyImpl(pattern));  // It may be `out`.
    EStrSetBytes(out, nullptr, copy->encoding);
    AppendByPattern(out, *record, copy.get());
  });
}

char* miTimeRecToString(const ZSTimeRec* record, TimeFormat format) {
  switch (format) {
    case TimeFormat::PDF:
      return NewString("", *record, "D:yyyymmddHHMMssZ");
    case TimeFormat::Dotted:
      return NewString("", *record, "yyyy.mm.dd HH:MM:ss Z");
    case TimeFormat::Viewer:
      return NewViewerStringWithZone(*record);
    case TimeFormat::ViewerLocalTime: {
      const ZSTimeRec local = InLocalZone(*record);
      return ZolvView_FormatTimeRec(&local);
    }
    default:
      return NewString("", *record, "D:yyyymmddHHMMssZZ");
  }
}

void ZSTextFromTimeRec(const ZSTimeRec* record, TimeFormat format, ZSText text) {
  ZSExtra_MakeTextEmpty(text);
  WithText(record, format, [&](ZSConstText date) { ZSExtra_CopyText(text, date); });
}

EStr EStrNewFromTimeRec(const ZSTimeRec* record, TimeFormat format) {
  EStr str = nullptr;
  WithText(record, format, [&](ZSConstText date) { str = EStrNewFromZSText(date); });
  return str;
}
