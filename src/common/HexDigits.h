// Decimal and hexadecimal digits, whatever the locale.
#pragma once

inline constexpr int kNotAHexDigit = -1;

// A "%" and two digits.
inline constexpr unsigned kPercentEscapeLength = 3;

constexpr bool IsDecimalDigit(int character) { return character >= '0' && character <= '9'; }

// 0 to 15 for a digit of either case, else `kNotAHexDigit`.
constexpr int HexDigitValue(int character) {
  if (IsDecimalDigit(character)) return character - '0';
  if (character >= 'a' && character <= 'f') return character - 'a' + 10;
  if (character >= 'A' && character <= 'F') return character - 'A' + 10;
  return kNotAHexDigit;
}

constexpr bool IsHexDigit(int character) { return HexDigitValue(character) != kNotAHexDigit; }

// The byte that two digits spell. Both must be digits.
constexpr char HexByte(int high, int low) {
  return static_cast<char>(HexDigitValue(high) * 16 + HexDigitValue(low));
}

// The digit for the low four bits of `value`.
constexpr char UpperHexDigit(unsigned value) { return "0123456789ABCDEF"[value & 0xFU]; }
constexpr char LowerHexDigit(unsigned value) { return "0123456789abcdef"[value & 0xFU]; }
