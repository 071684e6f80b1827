// Between a `VELKString` and the host's texts. Host errors become exceptions.
//
// The allocator gives scratch space. The strings that are answered use the default answerer.
#pragma once

#include "foundation/localorheapbuffer.h"
#include "foundation/velkstring.h"
#include "foundation/velkzolvutilsrelease.h"

void ZSTextSetFromVELKString(ZSText text, const VELKString& string,
                             const VELKRefcountPointer<AllocatorBase>& allocator);
// For the caller to destroy.
ZSText ZSTextNewFromVELKString(const VELKString& string,
                               const VELKRefcountPointer<AllocatorBase>& allocator);

VELKString VELKStringFromZSText(ZSConstText text);
VELKString VELKStringFromZSText(ZSConstText text,
                                const VELKRefcountPointer<AdvancedAllocatorBase>& allocator);
// The text with that number in the string table; empty when there is none.
VELKString VELKStringFromZString(int16_t number,
                                 const VELKRefcountPointer<AdvancedAllocatorBase>& allocator);

void ZSFreeWrapper_unix(void* block);

// Exchanges the bytes of each pair. An odd last byte stays.
void FlipUTF16Endian(unsigned char* bytes, uint32_t length);

// Fills one text: the given one or, for null, a new one.
class UTF16StringBufferToZSTextHelper {
 public:
  explicit UTF16StringBufferToZSTextHelper(ZSText given);

  // Takes UTF-16 in the machine's order. Answers the text, which is then the caller's.
  ZSText ConvertUnicodeBuffer(const void* bytes, uint32_t byteLength);

 private:
  VELKOwnedText made;  // A given text is never destroyed.
  ZSText text;
};

// A string's text in scratch space, as UTF-16 in the machine's order.
class UTF16Scratch {
 public:
  UTF16Scratch(const VELKString& string, const VELKRefcountPointer<AllocatorBase>& allocator);

  unsigned char* GetBytes() const { return static_cast<unsigned char*>(buffer.GetBuffer()); }
  uint32_t GetLength() const { return length; }

 private:
  LocalOrHeapBuffer buffer;
  uint32_t length = 0;
};
