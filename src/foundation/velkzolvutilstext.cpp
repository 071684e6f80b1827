#include "foundation/velkzolvutilstext.h"

#include <utility>

#include "common/miZStrings.h"
#include "foundation/velkzolvutils.h"

namespace {

ZSText FillText(ZSText textOrNull, const VELKString& string,
                const VELKRefcountPointer<AllocatorBase>& allocator) {
  const UTF16Scratch units(string, allocator);
  return UTF16StringBufferToZSTextHelper(textOrNull)
      .ConvertUnicodeBuffer(units.GetBytes(), units.GetLength());
}

}  // namespace

UTF16Scratch::UTF16Scratch(const VELKString& string,
                           const VELKRefcountPointer<AllocatorBase>& allocator)
    : buffer(allocator) {
  const uint32_t capacity = string.GetMaxUTF16Len();
  buffer.SetRequiredBufferSize(capacity);
  string.GetUTF16Data(GetBytes(), capacity, length);
}

UTF16StringBufferToZSTextHelper::UTF16StringBufferToZSTextHelper(ZSText given)
    : made(given == nullptr ? CallHost(ZSExtra_NewText) : nullptr),
      text(given == nullptr ? made.get() : given) {}

ZSText UTF16StringBufferToZSTextHelper::ConvertUnicodeBuffer(const void* bytes,
                                                             uint32_t byteLength) {
  CallHost([&] {
    ZSExtra_SetTextSizedUnicode(text, bytes, kZSUTF16Host, static_cast<int32_t>(byteLength));
  });
  static_cast<void>(made.release());
  return std::exchange(text, nullptr);
}

void ZSTextSetFromVELKString(ZSText text, const VELKString& string,
                             const VELKRefcountPointer<AllocatorBase>& allocator) {
  FillText(text, string, allocator);
}

ZSText ZSTextNewFromVELKString(const VELKString& string,
                               const VELKRefcountPointer<AllocatorBase>& allocator) {
  return FillText(nullptr, string, allocator);
}

VELKString VELKStringFromZSText(ZSConstText text) {
  VELKString string;
  string.appendUTF16(CallHost([&] { return ZSExtra_GetUnicode(text); }));
  return string;
}

VELKString VELKStringFromZSText(ZSConstText text,
                                const VELKRefcountPointer<AdvancedAllocatorBase>&) {
  return VELKStringFromZSText(text);
}

VELKString VELKStringFromZString(int16_t number,
                                 const VELKRefcountPointer<AdvancedAllocatorBase>& allocator) {
  const VELKOwnedText text(CallHost(ZSExtra_NewText));
  CallHost([&] { miGetZStringEx(static_cast<StrIDS>(number), text.get()); });
  return VELKStringFromZSText(text.get(), allocator);
}

void ZSFreeWrapper_unix(void* block) { ZolvSupport_FreeMemory(block); }

void FlipUTF16Endian(unsigned char* bytes, uint32_t length) {
  for (uint32_t at = 0; at + 1 < length; at += 2) std::swap(bytes[at], bytes[at + 1]);
}
