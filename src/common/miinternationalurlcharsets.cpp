#include <endian.h>

#include <algorithm>
#include <span>

#include "common/Guard.h"
#include "common/miinternationalurlinternal.h"
#include "zolvane/coretool.h"
#include "zolvane/pdmodel.h"

namespace {

constexpr uint32_t kUnitBytes = sizeof(ZSUTF16);
constexpr uint64_t kMaxUTF8BytesPerUnit = 3;

// The host converts from and to big-endian units. The same swap leads there and back.
void SwapWithBigEndian(ZSUTF16* units, uint32_t count) {
  for (ZSUTF16& unit : std::span(units, count)) unit = htobe16(unit);
}

// Runs one of the host's two converters as one of ours. Lengths count bytes.
template <typename Entry>
ConvertURLErrorCode ConvertByHost(Entry convert, ZSHostEncoding encoding, const void* source,
                                  uint32_t size, void* destination, uint32_t* length) {
  if (size > INT32_MAX) return kConvertURLNoMemory;
  const uint32_t capacity = destination != nullptr ? std::min<uint32_t>(*length, INT32_MAX) : 0;
  auto status = ZSConversionStatus::Done;
  const ZSErrorCode error = Guarded([&] {
    *length = static_cast<uint32_t>(convert(encoding, source, static_cast<int32_t>(size),
                                            destination, static_cast<int32_t>(capacity), &status));
  });
  if (error != kErrNone) return kConvertURLInvalidInput;
  switch (status) {
    case ZSConversionStatus::Done:
      return kConvertURLSuccess;
    case ZSConversionStatus::TooSmall:
      return kConvertURLTooSmall;
    case ZSConversionStatus::NoMemory:
      return kConvertURLNoMemory;
    default:
      return kConvertURLInvalidInput;
  }
}

template <typename Converter>
ConvertURLErrorCode WithDocEncoding(const Converter& convert) {
  ZSHostEncoding encoding = 0;
  const ZSErrorCode error = Guarded([&] { encoding = PDModel_GetDocEncoding(); });
  return error == kErrNone ? convert(encoding) : kConvertURLInvalidInput;
}

template <typename Unit>
ConvertURLErrorCode CopyUndecoded(std::string_view url, Unit* destination, uint32_t* length) {
  ConverterOutput output(destination, length);
  for (const char byte : url) output.Put(static_cast<uint8_t>(byte));
  return output.Finish();
}

}  // namespace

ConvertURLErrorCode TryConvertURLToUCS2(const char* url, uint32_t count, ZSUTF16* destination,
                                        uint32_t* length, ZSBool keepAscii) {
  if (count == 0) return CopyUndecoded({}, destination, length);
  const HostString utf8 = AllocateScratch<char>(count);
  if (!utf8) return kConvertURLNoMemory;
  uint32_t size = 0;
  if (!DecodeURLAsUTF8(url, count, keepAscii, utf8.get(), size)) return kConvertURLInvalidInput;

  // A refusal leaves the capacity alone, so that the caller can try something else.
  uint32_t needed = *length;
  const ConvertURLErrorCode result = ConvertUTF8ToUCS(utf8.get(), size, destination, &needed);
  if (result != kConvertURLInvalidInput) *length = needed;
  return result;
}

ConvertURLErrorCode ConvertURLToUCS2(const char* url, uint32_t count, ZSUTF16* destination,
                                     uint32_t* length, ZSBool keepAscii) {
  const auto result = TryConvertURLToUCS2(url, count, destination, length, keepAscii);
  if (result != kConvertURLInvalidInput) return result;
  return CopyUndecoded({url, count}, destination, length);
}

ConvertURLErrorCode ConvertURLToSpecifiedZSEncoding(const char* url, uint32_t count,
                                                    char* destination, uint32_t* length,
                                                    ZSBool keepAscii, ZSHostEncoding encoding) {
  const HostBlock<ZSUTF16> units = AllocateScratch<ZSUTF16>(count);
  if (!units) return kConvertURLNoMemory;
  uint32_t unitCount = count;
  const auto result = TryConvertURLToUCS2(url, count, units.get(), &unitCount, keepAscii);
  if (result == kConvertURLInvalidInput) return CopyUndecoded({url, count}, destination, length);
  if (result != kConvertURLSuccess) return result;

  SwapWithBigEndian(units.get(), unitCount);
  return ConvertByHost(CoreTool_UTF16ToEncoding, encoding, units.get(), unitCount * kUnitBytes,
                       destination, length);
}

ConvertURLErrorCode ConvertURLToOSHost(const char* url, uint32_t count, char* destination,
                                       uint32_t* length, ZSBool keepAscii) {
  return WithDocEncoding([&](ZSHostEncoding encoding) {
    return ConvertURLToSpecifiedZSEncoding(url, count, destination, length, keepAscii, encoding);
  });
}

ConvertURLErrorCode ConvertUCS2ToURL(const ZSUTF16* source, uint32_t count, char* destination,
                                     uint32_t* length) {
  const uint64_t capacity = count * kMaxUTF8BytesPerUnit;
  const HostString utf8 = AllocateScratch<char>(capacity);
  if (!utf8) return kConvertURLNoMemory;
  auto size = static_cast<uint32_t>(capacity);
  ConvertUCSToUTF8(source, count, utf8.get(), &size);
  return PercentEncodeUCSURL(utf8.get(), size, destination, length, false);
}

ConvertURLErrorCode ConvertSpecifiedEncodingToURL(const char* source, uint32_t count,
                                                  ZSHostEncoding encoding, char* destination,
                                                  uint32_t* length) {
  uint32_t size = 0;
  const auto convertInto = [&](ZSUTF16* units) {
    return ConvertByHost(CoreTool_EncodingToUTF16, encoding, source, count, units, &size);
  };
  const ConvertURLErrorCode measured = convertInto(nullptr);
  if (measured != kConvertURLSuccess && measured != kConvertURLTooSmall) return measured;

  const HostBlock<ZSUTF16> units = AllocateScratch<ZSUTF16>(size / kUnitBytes);
  if (!units) return kConvertURLNoMemory;
  const ConvertURLErrorCode converted = convertInto(units.get());
  if (converted == kConvertURLNoMemory) return converted;
  if (converted != kConvertURLSuccess) return kConvertURLInvalidInput;

  SwapWithBigEndian(units.get(), size / kUnitBytes);
  return ConvertUCS2ToURL(units.get(), size / kUnitBytes, destination, length);
}

ConvertURLErrorCode ConvertOSHostToURL(const char* source, uint32_t count, char* destination,
                                       uint32_t* length) {
  return WithDocEncoding([&](ZSHostEncoding encoding) {
    return ConvertSpecifiedEncodingToURL(source, count, encoding, destination, length);
  });
}
