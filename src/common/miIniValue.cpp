#include "common/miIniValue.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "common/HexDigits.h"
#include "common/miUtils.h"
#include "zolvane/geometry.h"
#include "zolvane/support.h"

namespace {

constexpr const char* kSeparators = " ,";
constexpr size_t kNumberSize = 130;
constexpr int16_t kFixedDecimals = 9;
constexpr size_t kDigitsPerUnit = 4;
constexpr size_t kMostUnits = (sizeof(IniValue) - 1 - kMarkSize) / kDigitsPerUnit;

// Adds nothing once the value is a marked string.
void Append(IniValue& value, const char* item) { miStrncatSAFE(value.data(), item, value.size()); }

IniValue SpellMarkedString(const char* string) {
  size_t units = (miStrlen(string) - kMarkSize) / kUnitSize;
  if (units > kMostUnits) units = kMostUnits - 1;
  IniValue value = {};
  char* out = std::copy_n(string, kMarkSize, value.data());
  for (const unsigned char byte : std::string_view(string + kMarkSize, units * kUnitSize)) {
    *out++ = LowerHexDigit(byte >> 4U);
    *out++ = LowerHexDigit(byte);
  }
  return value;
}

void AppendString(IniValue& value, const char* string) {
  if (IsMarkedString(string)) {
    value = SpellMarkedString(string);
  } else if (string != nullptr) {
    Append(value, string);
  }
}

void AppendItem(IniValue& value, char letter, va_list& arguments) {
  char number[kNumberSize] = "";
  switch (letter) {
    case 'b':
      return Append(value, static_cast<ZSBool>(va_arg(arguments, int)) ? "Y" : "N");
    case 'd':
    case 'l':
      return Append(value, miItoa(va_arg(arguments, int32_t), number));
    case 'x':
      ZolvSupport_FixedToDecimalText(va_arg(arguments, ZSFixed), number, sizeof number,
                                     kFixedDecimals);
      return Append(value, number);
    case 's':
      return AppendString(value, va_arg(arguments, const char*));
    default:
      return;
  }
}

// The decimal point is a period in every locale; a comma separates items.
float ReadFloat(const char* item) { return static_cast<float>(g_ascii_strtod(item, nullptr)); }

// To the nearest value, halves away from zero, so that both signs read back as they were written.
// Saturates.
ZSFixed ReadFixed(const char* item) {
  return miRoundToInt(std::round(double{ReadFloat(item)} * kZSFixedOne));
}

bool StartsWithUnit(std::string_view digits) {
  return digits.size() >= kDigitsPerUnit &&
         std::ranges::all_of(digits.substr(0, kDigitsPerUnit), IsHexDigit);
}

void ReadMarkedString(const char* item, char* buffer, size_t size) {
  if (size < kMarkSize + kUnitSize) return;
  char* out = std::copy_n(item, kMarkSize, buffer);
  std::string_view digits = item + kMarkSize;
  for (size_t room = (size - kMarkSize) / kUnitSize - 1; room > 0 && StartsWithUnit(digits);
       --room) {
    *out++ = HexByte(digits[0], digits[1]);
    *out++ = HexByte(digits[2], digits[3]);
    digits.remove_prefix(kDigitsPerUnit);
  }
  std::fill_n(out, kUnitSize, '\0');
}

void ReadString(const char* item, va_list& destinations) {
  char* buffer = va_arg(destinations, char*);
  const size_t size = std::max<int16_t>(static_cast<int16_t>(va_arg(destinations, int)), 0);
  if (IsMarkedString(item)) return ReadMarkedString(item, buffer, size);
  miStrncpySAFE(buffer, item, size);
}

// Answers where the next item begins.
const char* ReadItem(const char* item, char letter, va_list& destinations) {
  switch (letter) {
    case 'b':
      *va_arg(destinations, ZSBool*) = item[0] == 'Y';
      break;
    case 'd':
      *va_arg(destinations, int16_t*) =
          static_cast<int16_t>(std::clamp<int>(miAtoi(item), INT16_MIN, INT16_MAX));
      break;
    case 'l':
      *va_arg(destinations, int32_t*) = miAtol(item);
      break;
    case 'x':
      *va_arg(destinations, ZSFixed*) = ReadFixed(item);
      break;
    case 'f':
      *va_arg(destinations, float*) = ReadFloat(item);
      break;
    case 's':
      ReadString(item, destinations);
      return item + std::strlen(item);
    default:
      return item;
  }
  const char* end = item + std::strcspn(item, kSeparators);
  return end + std::strspn(end, kSeparators);
}

}  // namespace

IniValue FormatIniValue(const char* format, va_list arguments) {
  va_list unread;
  va_copy(unread, arguments);
  IniValue value = {};
  for (const char* letter = format; *letter != '\0'; ++letter) {
    if (letter != format) Append(value, " ");
    AppendItem(value, *letter, unread);
  }
  va_end(unread);
  return value;
}

void ScanIniValue(const IniValue& value, const char* format, va_list destinations) {
  va_list unfilled;
  va_copy(unfilled, destinations);
  const char* item = value.data();
  for (const char* letter = format; *letter != '\0' && *item != '\0'; ++letter) {
    item = ReadItem(item, *letter, unfilled);
  }
  va_end(unfilled);
}
