#include <new>

#include "common/miinternationalurl.h"
#include "zolvane/support.h"

namespace {

char* ZSmallocAllocator(size_t size) {
  return static_cast<char*>(ZolvSupport_AllocateMemory(size));
}
void ZSmallocDeallocator(char* block) { ZolvSupport_FreeMemory(block); }

char* NewAllocator(size_t size) { return new (std::nothrow) char[size]; }
void NewDeallocator(char* block) { delete[] block; }

ConvertURLErrorCode PercentEncodeURLConverter(const char* source, uint32_t count, char* destination,
                                              uint32_t* length, URLConverterFlags flags) {
  return PercentEncodeURL(source, count, destination, length, flags.spaceOnly);
}

ConvertURLErrorCode PercentDecodeURLConverter(const char* source, uint32_t count, char* destination,
                                              uint32_t* length, URLConverterFlags flags) {
  return PercentDecodeURL(source, count, destination, length, flags.keepAscii, flags.strict);
}

ConvertURLErrorCode ConvertURLToOSHostConverter(const char* url, uint32_t count, char* destination,
                                                uint32_t* length, URLConverterFlags flags) {
  return ConvertURLToOSHost(url, count, destination, length, flags.keepAscii);
}

ConvertURLErrorCode ConvertOSHostToURLConverter(const char* source, uint32_t count,
                                                char* destination, uint32_t* length,
                                                URLConverterFlags) {
  return ConvertOSHostToURL(source, count, destination, length);
}

}  // namespace

char* ConvertCopy(const char* source, uint32_t count, uint32_t* length, URLConverter* convert,
                  URLConverterFlags flags, char* (*allocate)(size_t size),
                  void (*deallocate)(char* block)) {
  if (length != nullptr) *length = 0;
  uint32_t needed = 0;
  const ConvertURLErrorCode measured = convert(source, count, nullptr, &needed, flags);
  if (measured != kConvertURLSuccess && measured != kConvertURLTooSmall) return nullptr;

  char* block = needed < UINT32_MAX ? allocate(needed + 1) : nullptr;
  if (block == nullptr) return nullptr;
  if (convert(source, count, block, &needed, flags) != kConvertURLSuccess) {
    deallocate(block);
    return nullptr;
  }
  block[needed] = '\0';
  if (length != nullptr) *length = needed;
  return block;
}

char* PercentEncodeURLCopy(const char* source, uint32_t count, uint32_t* length, ZSBool spaceOnly) {
  return ConvertCopy(source, count, length, PercentEncodeURLConverter, {.spaceOnly = spaceOnly},
                     ZSmallocAllocator, ZSmallocDeallocator);
}

char* PercentDecodeURLCopy(const char* source, uint32_t count, uint32_t* length, ZSBool keepAscii,
                           ZSBool strict) {
  return ConvertCopy(source, count, length, PercentDecodeURLConverter,
                     {.keepAscii = keepAscii, .strict = strict}, ZSmallocAllocator,
                     ZSmallocDeallocator);
}

char* ConvertURLToOSHostCopy(const char* url, uint32_t count, uint32_t* length, ZSBool keepAscii) {
  return ConvertCopy(url, count, length, ConvertURLToOSHostConverter, {.keepAscii = keepAscii},
                     ZSmallocAllocator, ZSmallocDeallocator);
}

char* ConvertOSHostToURLCopy(const char* source, uint32_t count, uint32_t* length) {
  return ConvertCopy(source, count, length, ConvertOSHostToURLConverter, {}, ZSmallocAllocator,
                     ZSmallocDeallocator);
}

char* PercentEncodeURLNewCopy(const char* source, uint32_t count, uint32_t* length,
                              ZSBool spaceOnly) {
  return ConvertCopy(source, count, length, PercentEncodeURLConverter, {.spaceOnly = spaceOnly},
                     NewAllocator, NewDeallocator);
}

char* PercentDecodeURLNewCopy(const char* source, uint32_t count, uint32_t* length,
                              ZSBool keepAscii, ZSBool strict) {
  return ConvertCopy(source, count, length, PercentDecodeURLConverter,
                     {.keepAscii = keepAscii, .strict = strict}, NewAllocator, NewDeallocator);
}

char* ConvertURLToOSHostNewCopy(const char* url, uint32_t count, uint32_t* length,
                                ZSBool keepAscii) {
  return ConvertCopy(url, count, length, ConvertURLToOSHostConverter, {.keepAscii = keepAscii},
                     NewAllocator, NewDeallocator);
}

char* ConvertOSHostToURLNewCopy(const char* source, uint32_t count, uint32_t* length) {
  return ConvertCopy(source, count, length, ConvertOSHostToURLConverter, {}, NewAllocator,
                     NewDeallocator);
}
