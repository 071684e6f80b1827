// Hashing, and copying the text out.
#include <algorithm>
#include <cstring>

#include "foundation/velkhashfunc.h"
#include "foundation/velkstring.h"
#include "foundation/velkstringportions.h"

namespace {

constexpr uint32_t kHashInitialValue = 1;

// These answer how many bytes of a text that was cut off are whole code points.

uint32_t WholeUTF8(const unsigned char* text, uint32_t bytes) {
  if (bytes == 0) return 0;
  uint32_t lead = bytes - 1;
  while (lead > 0 && IsUTF8Continuation(text[lead])) --lead;
  return lead + VELKUnicodeUTF8InterpretFirstByte(text[lead]) == bytes ? bytes : lead;
}

uint32_t WholeUTF16(const unsigned char* text, uint32_t bytes) {
  if (bytes < kStoredUnitSize) return 0;
  const uint32_t lastUnit = bytes - bytes % kStoredUnitSize - kStoredUnitSize;
  unsigned short unit = 0;
  std::memcpy(&unit, text + lastUnit, kStoredUnitSize);
  return IsHighSurrogate(unit) ? lastUnit : lastUnit + kStoredUnitSize;
}

}  // namespace

uint32_t VELKString::hash(HashCallback callback, void* context) const {
  if (GetEncoding() == Encoding::UTF8) return storage.HashData(callback, context);

  const uint32_t word = GetInfoWord() & ~kUTF16Flag;
  uint32_t result =
      callback(reinterpret_cast<const unsigned char*>(&word), kInfoWordSize, false, context);
  for (VELKStringPortions portion(begin().position, end().position, Encoding::UTF8);
       portion.Next();) {
    result = callback(portion.Bytes(), portion.Size(), portion.IsLast(), context);
  }
  return result;
}

uint32_t VELKString::VELKHash() const {
  VELKIncrementalHash state(kHashInitialValue);
  return hash(VELKIncrementalHashFunc, &state);
}

void VELKString::AppendToSTLWString(std::wstring& out) const {
  out.reserve(out.size() + size());
  std::copy(begin(), end(), std::back_inserter(out));
}

std::wstring VELKString::GetSTLWString() const {
  std::wstring text;
  AppendToSTLWString(text);
  return text;
}

std::string VELKString::GetSTLString() const {
  std::string text;
  if (size() == 0) return text;
  if (GetEncoding() == Encoding::UTF8) {
    text.resize(GetTextSize());
    storage.GetData(kInfoWordSize, text.data(), GetTextSize());
    return text;
  }
  for (VELKStringPortions portion(begin().position, end().position, Encoding::UTF8);
       portion.Next();) {
    text.append(reinterpret_cast<const char*>(portion.Bytes()), portion.Size());
  }
  return text;
}

std::string VELKString::GetTruncatedSTLString() const {
  std::string text(size(), '\0');
  std::transform(begin(), end(), text.begin(),
                 [](wchar_t wide) { return static_cast<char>(wide); });
  return text;
}

bool VELKString::GetDataIn(Encoding encoding, TempBuffer buffer, uint32_t& written) const {
  written = 0;
  if (size() == 0) return true;
  const bool isUTF8 = encoding == Encoding::UTF8;
  if (encoding != GetEncoding()) {
    VELKMemStorage::const_iterator from = begin().position;
    uint32_t count = 0;
    return isUTF8 ? !ConvertPortionToUTF8(buffer, written, from, end().position, count)
                  : !ConvertPortionToUTF16(buffer, written, from, end().position, count);
  }

  written = std::min(buffer.size, GetTextSize());
  storage.GetData(kInfoWordSize, buffer.bytes, written);
  if (written == GetTextSize()) return true;
  written = isUTF8 ? WholeUTF8(buffer.bytes, written) : WholeUTF16(buffer.bytes, written);
  return false;
}

bool VELKString::GetUTF8Data(unsigned char* buffer, uint32_t capacity, uint32_t& written) const {
  return GetDataIn(Encoding::UTF8, {buffer, capacity}, written);
}

bool VELKString::GetUTF16Data(unsigned char* buffer, uint32_t capacity, uint32_t& written) const {
  return GetDataIn(Encoding::UTF16, {buffer, capacity}, written);
}

uint32_t VELKString::GetMaxSizeIn(Encoding encoding, uint32_t bytesPerCodePoint) const {
  if (encoding == GetEncoding()) return GetTextSize();
  return std::min(size(), UINT32_MAX / bytesPerCodePoint) * bytesPerCodePoint;
}

uint32_t VELKString::GetMaxUTF8Len() const { return GetMaxSizeIn(Encoding::UTF8, kMaxUTF8Bytes); }

uint32_t VELKString::GetMaxUTF16Len() const {
  return GetMaxSizeIn(Encoding::UTF16, kMaxUTF16Units * kStoredUnitSize);
}
