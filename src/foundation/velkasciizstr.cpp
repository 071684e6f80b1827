#include "foundation/velkasciizstr.h"

#include <cstring>

#include "foundation/velkcomparearray.h"

namespace {

using Position = VELKString::const_iterator;
using WideArray = DynamicArray<unsigned short>;

using Bytes = ASCIIZArrayCompareWrapperClass<unsigned char>;
using Text = VELKStrWrapperClass;
using Array = DynArrayCompareWrapperClass<unsigned short>;
using UpperBytes = ASCIIZVELKByteToUpperWrapperClass;
using UpperText = VELKStrToUpperWrapperClass;
using UpperArray = VELKWideCharDynArrayToUpperWrapperClass;
using Limit = BasicCompareArrayCountLimiter;
using NoLimit = NOPCompareArrayCountLimiter;

}  // namespace

int32_t VELKStrCmp(const unsigned char* left, const unsigned char* right) {
  return VELKCompareArray<unsigned char>(Bytes(left), Bytes(right), NoLimit());
}

int32_t VELKStrCmp(const VELKString& left, const unsigned char* right) {
  return VELKStrCmp(left.begin(), left.end(), right);
}

int32_t VELKStrCmp(const Position& first, const Position& last, const unsigned char* right) {
  return VELKCompareArray<wchar_t>(Text(first, last), Bytes(right), NoLimit());
}

int32_t VELKStrCmp(const WideArray& left, const unsigned char* right) {
  return VELKStrCmp(left, 0, left.size(), right);
}

int32_t VELKStrCmp(const WideArray& left, uint32_t start, uint32_t count,
                   const unsigned char* right) {
  return VELKCompareArray<unsigned short>(Array(left, start, count), Bytes(right), NoLimit());
}

int32_t VELKStrICmp(const unsigned char* left, const unsigned char* right) {
  return VELKCompareArray<unsigned char>(UpperBytes(left), UpperBytes(right), NoLimit());
}

int32_t VELKStrICmp(const VELKString& left, const unsigned char* right) {
  return VELKStrICmp(left.begin(), left.end(), right);
}

int32_t VELKStrICmp(const Position& first, const Position& last, const unsigned char* right) {
  return VELKCompareArray<wchar_t>(UpperText(first, last), UpperBytes(right), NoLimit());
}

int32_t VELKStrICmp(const VELKString& left, const VELKString& right) {
  return VELKStrICmp(left.begin(), left.end(), right.begin(), right.end());
}

int32_t VELKStrICmp(const Position& first, const Position& last, const Position& rightFirst,
                    const Position& rightLast) {
  return VELKCompareArray<wchar_t>(UpperText(first, last), UpperText(rightFirst, rightLast),
                                   NoLimit());
}

int32_t VELKStrICmp(const WideArray& left, const unsigned char* right) {
  return VELKStrICmp(left, 0, left.size(), right);
}

int32_t VELKStrICmp(const WideArray& left, uint32_t start, uint32_t count,
                    const unsigned char* right) {
  return VELKCompareArray<unsigned short>(UpperArray(left, start, count), UpperBytes(right),
                                          NoLimit());
}

int32_t VELKStrNCmp(const unsigned char* left, const unsigned char* right, uint32_t limit) {
  return VELKCompareArray<unsigned char>(Bytes(left), Bytes(right), Limit(limit));
}

int32_t VELKStrNCmp(const VELKString& left, const unsigned char* right, uint32_t limit) {
  return VELKStrNCmp(left.begin(), left.end(), right, limit);
}

int32_t VELKStrNCmp(const Position& first, const Position& last, const unsigned char* right,
                    uint32_t limit) {
  return VELKCompareArray<wchar_t>(Text(first, last), Bytes(right), Limit(limit));
}

int32_t VELKStrNICmp(const unsigned char* left, const unsigned char* right, uint32_t limit) {
  return VELKCompareArray<unsigned char>(UpperBytes(left), UpperBytes(right), Limit(limit));
}

int32_t VELKStrNICmp(const VELKString& left, const unsigned char* right, uint32_t limit) {
  return VELKStrNICmp(left.begin(), left.end(), right, limit);
}

int32_t VELKStrNICmp(const Position& first, const Position& last, const unsigned char* right,
                     uint32_t limit) {
  return VELKCompareArray<wchar_t>(UpperText(first, last), UpperBytes(right), Limit(limit));
}

void VELKStrLwr(unsigned char* text) {
  for (; *text != 0; ++text) {
    if (*text >= 'A' && *text <= 'Z') *text += 'a' - 'A';
  }
}

unsigned char* CopyASCIIZStringToAllocatedBuffer(
    const VELKRefcountPointer<AllocatorBase>& allocator, const unsigned char* text) {
  const uint32_t size = StrLen<unsigned char>(text, 0) + 1;
  return static_cast<unsigned char*>(
      std::memcpy(allocator->GeneralAllocateMemory(size), text, size));
}
