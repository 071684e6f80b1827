#include "foundation/velkzolvutilsqob.h"

#include <algorithm>
#include <bit>

#include "common/miUtils.h"
#include "foundation/velkzolvutils.h"
#include "foundation/velkzolvutilstext.h"

namespace {

// Good until the next allocation, which may move the host's bytes.
std::string_view BytesOf(QobObj string) {
  int32_t length = 0;
  const char* bytes = CallHost([&] { return Qob_GetStringBytes(string, &length); });
  return {bytes, static_cast<size_t>(length)};
}

// Either way between big-endian UTF-16 and the machine's.
void FlipUnlessBigEndian(void* units, uint32_t length) {
  if constexpr (std::endian::native != std::endian::big) {
    FlipUTF16Endian(static_cast<unsigned char*>(units), length);
  }
}

VELKString FromBigEndianUTF16(void* units, uint32_t length) {
  if (length % kUnitSize != 0) ThrowVELKExceptionForZolvaneErrorCode(kErrBadArgument);
  FlipUnlessBigEndian(units, length);
  VELKString string;
  string.appendUTF16(static_cast<const ZSUTF16*>(units), length / uint32_t{kUnitSize});
  return string;
}

}  // namespace

bool QobObjIsValid(QobObj object, int32_t type) {
  return type != kQobNull && Qob_GetObjType(object) == type;
}

int32_t QobArrayFind(QobObj array, QobObj object) {
  const int32_t length = Qob_ArrayLength(array);
  for (int32_t index = 0; index < length; ++index) {
    if (Qob_ObjEqual(Qob_ArrayGet(array, index), object)) return index;
  }
  return -1;
}

char* GetCopyOfQobStringValue(QobObj string, int32_t& length,
                              const VELKRefcountPointer<AllocatorBase>& allocator) {
  length = static_cast<int32_t>(BytesOf(string).size());
  auto* copy = static_cast<char*>(allocator->GeneralAllocateMemory(length));
  try {
    BytesOf(string).copy(copy, length);
  } catch (...) {
    allocator->GeneralDeAllocateMemory(copy);
    throw;
  }
  return copy;
}

char* GetQobTextFromVELKString(const VELKString& string,
                               const VELKRefcountPointer<AdvancedAllocatorBase>& allocator,
                               int32_t& length) {
  const UTF16Scratch units(string, allocator);
  length = static_cast<int32_t>(kMarkSize + units.GetLength());
  auto* text = static_cast<char*>(allocator->GeneralAllocateMemory(length));
  std::copy_n(units.GetBytes(), units.GetLength(), std::ranges::copy(kMark, text).out);
  FlipUnlessBigEndian(text + kMarkSize, units.GetLength());
  return text;
}

VELKString QobStringBufferToVELKStringHelper::ConvertQobStringBuffer(char* bytes,
                                                                     uint32_t length) const {
  if (length >= kMarkSize && IsMarkedString(bytes)) {
    return FromBigEndianUTF16(bytes + kMarkSize, length - uint32_t{kMarkSize});
  }
  const VELKOwnedText text(CallHost(
      [&] { return ZSExtra_TextFromSizedDocString(bytes, static_cast<int32_t>(length)); }));
  return VELKStringFromZSText(text.get());
}

VELKURL QobStringBufferToVELKURLHelper::ConvertQobStringBuffer(char* bytes, uint32_t) const {
  return VELKURL(reinterpret_cast<const unsigned char*>(bytes));
}

template <typename Type, typename Converter>
Type QobStringToTypeHelper<Type, Converter>::ConvertQobStringToType(
    QobObj string, const VELKRefcountPointer<AllocatorBase>& allocator,
    const Converter& converter) {
  std::string_view bytes = BytesOf(string);
  const auto length = static_cast<uint32_t>(bytes.size());
  LocalOrHeapBuffer scratch(allocator);
  if (scratch.SetRequiredBufferSize(length + uint32_t{kUnitSize})) bytes = BytesOf(string);

  auto* copy = static_cast<char*>(scratch.GetBuffer());
  std::fill_n(copy + bytes.copy(copy, length), kUnitSize, '\0');
  return converter.ConvertQobStringBuffer(copy, length);
}

template struct QobStringToTypeHelper<VELKString, QobStringBufferToVELKStringHelper>;
template struct QobStringToTypeHelper<VELKURL, QobStringBufferToVELKURLHelper>;

VELKString VELKStringFromQobText(const char* bytes, int32_t length,
                                 const VELKRefcountPointer<AllocatorBase>& allocator) {
  if (length < 0) ThrowVELKExceptionForZolvaneErrorCode(kErrBadArgument);
  LocalOrHeapBuffer scratch(allocator);
  scratch.SetRequiredBufferSize(length);
  auto* copy = static_cast<char*>(scratch.GetBuffer());
  std::copy_n(bytes, length, copy);
  return QobStringBufferToVELKStringHelper().ConvertQobStringBuffer(copy, length);
}

VELKString VELKStringFromQobString(const QobObj* string,
                                   const VELKRefcountPointer<AllocatorBase>& allocator) {
  using Helper = QobStringToTypeHelper<VELKString, QobStringBufferToVELKStringHelper>;
  return Helper::ConvertQobStringToType(*string, allocator, {});
}

VELKURL VELKURLFromQobString(const QobObj* string,
                             const VELKRefcountPointer<AllocatorBase>& allocator) {
  using Helper = QobStringToTypeHelper<VELKURL, QobStringBufferToVELKURLHelper>;
  return Helper::ConvertQobStringToType(*string, allocator, {});
}
