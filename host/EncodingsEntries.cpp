/*
 * Connects the plug-ins' encoding calls, which pass raw buffers with sizes, to the conversions on
 * strings. UTF-16 is big-endian in these buffers whatever the machine, so it is reordered on the
 * way in and out. Both conversions end in Deliver, which fills the caller's buffer and reports the
 * outcome. The interface and document encodings are process-wide settings.
 */
#include "host/Encodings.h"
#include "host/Tables.h"
#include "zolvane/coretool.h"
#include "zolvane/pdmodel.h"
#include "zolvane/script.h"
#include "zolvane/view.h"

namespace host {
namespace {

ZSHostEncoding gUIEncoding = kZSEncodingUTF8;
ZSHostEncoding gDocEncoding = kZSEncodingPDFDoc;

std::u16string BigEndianUnits(const void* units, int32_t size) {
  return UnitsFromBytes(SizedBytes(units, size), std::endian::big);
}

int32_t Deliver(const Converted<std::string>& result, void* destination, int32_t capacity,
                ZSConversionStatus* status) {
  using enum ZSConversionStatus;
  // A null destination has no room whatever the capacity says, so such a call only asks for the
  // size.
  const size_t room = destination != nullptr ? SizedBytes(destination, capacity).size() : 0;
  // Copies as much as fits and adds no terminator. A result of 5 bytes with a capacity of 3 gives
  // 3 bytes, TooSmall and the answer 5, the capacity to call again with.
  const bool fits =
      result.string.copy(static_cast<char*>(destination), room) == result.string.size();
  if (status != nullptr) *status = result.exact ? Done : Substituted;
  // Comes second so that TooSmall wins over Substituted.
  if (status != nullptr && !fits) *status = TooSmall;
  return static_cast<int32_t>(result.string.size());
}

int32_t EncodingToUTF16(ZSHostEncoding encoding, const void* source, int32_t size,
                        void* destination, int32_t capacity, ZSConversionStatus* status) {
  const auto [units, exact] = Decode(SizedBytes(source, size), encoding);
  return Deliver({BytesFromUnits(units, std::endian::big), exact}, destination, capacity, status);
}

int32_t UTF16ToEncoding(ZSHostEncoding encoding, const void* source, int32_t size,
                        void* destination, int32_t capacity, ZSConversionStatus* status) {
  return Deliver(Encode(BigEndianUnits(source, size), encoding), destination, capacity, status);
}

ZSHostEncoding GuessEncoding(const void* units, int32_t size, ZSHostEncoding preferred) {
  return BestEncoding(BigEndianUnits(units, size), preferred);
}

const ZSUTF16* FindUTF16Substring(const ZSUTF16* string, const ZSUTF16* wanted) {
  for (;; ++string) {
    // The match cannot run past the end of either string, as it stops at the first zero or
    // difference. An empty `wanted` matches at once.
    size_t matched = 0;
    while (wanted[matched] != 0 && wanted[matched] == string[matched]) ++matched;
    if (wanted[matched] == 0) return string;
    // The string ended inside the comparison, and later starts have even fewer units left, so none
    // can match.
    if (string[matched] == 0) return nullptr;
  }
}

}  // namespace

ZSHostEncoding UIEncoding() { return gUIEncoding; }

void SetUIEncoding(ZSHostEncoding encoding) { gUIEncoding = encoding; }

void SetDocEncoding(ZSHostEncoding encoding) { gDocEncoding = encoding; }

void ProvideEncodings() {
  Provide(ZolvView_GetUIEncoding, UIEncoding);
  Provide(PDModel_GetDocEncoding, [] { return gDocEncoding; });
  Provide(CoreTool_EncodingToUTF16, EncodingToUTF16);
  Provide(CoreTool_UTF16ToEncoding, UTF16ToEncoding);
  Provide(CoreTool_FindUTF16Substring, FindUTF16Substring);
  Provide(ZolvScriptInterface_GuessEncodingOfUTF16, GuessEncoding);
  Provide(CoreTool_GuessEncodingOfUTF16, [](const void* units, int32_t size) {
    return GuessEncoding(units, size, kZSEncodingPDFDoc);
  });
}

}  // namespace host
