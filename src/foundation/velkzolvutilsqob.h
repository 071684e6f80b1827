// Reading a document's objects. A text string is PDFDocEncoding, or FE FF and big-endian UTF-16.
//
// The allocator gives scratch space and the blocks that are answered. The strings and URLs that are
// answered use their default answerers.
#pragma once

#include "foundation/velkstring.h"
#include "foundation/velkurl.h"
#include "zolvane/qob.h"

// Host errors pass through these two.

// The null object is never valid.
bool QobObjIsValid(QobObj object, int32_t type);
// The index of the first element that equals `object`, or -1.
int32_t QobArrayFind(QobObj array, QobObj object);

// From here on, host errors become exceptions.

// A block, not terminated, for the caller to give back to the allocator.
char* GetCopyOfQobStringValue(QobObj string, int32_t& length,
                              const VELKRefcountPointer<AllocatorBase>& allocator);
// The same, holding the UTF-16 form of a text string.
char* GetQobTextFromVELKString(const VELKString& string,
                               const VELKRefcountPointer<AdvancedAllocatorBase>& allocator,
                               int32_t& length);

// UTF-16 of an odd length is a bad argument.
VELKString VELKStringFromQobText(const char* bytes, int32_t length,
                                 const VELKRefcountPointer<AllocatorBase>& allocator);
VELKString VELKStringFromQobString(const QobObj* string,
                                   const VELKRefcountPointer<AllocatorBase>& allocator);
// The bytes up to the first zero, as they are.
VELKURL VELKURLFromQobString(const QobObj* string,
                             const VELKRefcountPointer<AllocatorBase>& allocator);

// Converters of a string's bytes. They may overwrite the buffer, which is aligned for UTF-16.
struct QobStringBufferToVELKStringHelper {
  VELKString ConvertQobStringBuffer(char* bytes, uint32_t length) const;
};

// Needs a terminator after the bytes.
struct QobStringBufferToVELKURLHelper {
  VELKURL ConvertQobStringBuffer(char* bytes, uint32_t length) const;
};

// Hands the converter a copy of the string's bytes, with two zero bytes after them. There is an
// instance for each of the converters above.
template <typename Type, typename Converter>
struct QobStringToTypeHelper {
  static Type ConvertQobStringToType(QobObj string,
                                     const VELKRefcountPointer<AllocatorBase>& allocator,
                                     const Converter& converter);
};
