// Comparing terminated byte strings, `VELKString` text and arrays of 16-bit characters.
//
// A compare answers -1, 0 or 1, by the characters' values; a prefix sorts first. The "I" forms take
// the letters of ASCII as upper case, and the "N" forms look at no more than `limit` characters.
#pragma once

#include <cstdint>

#include "foundation/dynamicarray.h"
#include "foundation/velkstring.h"

int32_t VELKStrCmp(const unsigned char* left, const unsigned char* right);
int32_t VELKStrCmp(const VELKString& left, const unsigned char* right);
int32_t VELKStrCmp(const VELKString::const_iterator& first, const VELKString::const_iterator& last,
                   const unsigned char* right);
int32_t VELKStrCmp(const DynamicArray<unsigned short>& left, const unsigned char* right);
int32_t VELKStrCmp(const DynamicArray<unsigned short>& left, uint32_t start, uint32_t count,
                   const unsigned char* right);

int32_t VELKStrICmp(const unsigned char* left, const unsigned char* right);
int32_t VELKStrICmp(const VELKString& left, const unsigned char* right);
int32_t VELKStrICmp(const VELKString::const_iterator& first, const VELKString::const_iterator& last,
                    const unsigned char* right);
int32_t VELKStrICmp(const VELKString& left, const VELKString& right);
int32_t VELKStrICmp(const VELKString::const_iterator& first, const VELKString::const_iterator& last,
                    const VELKString::const_iterator& rightFirst,
                    const VELKString::const_iterator& rightLast);
int32_t VELKStrICmp(const DynamicArray<unsigned short>& left, const unsigned char* right);
int32_t VELKStrICmp(const DynamicArray<unsigned short>& left, uint32_t start, uint32_t count,
                    const unsigned char* right);

int32_t VELKStrNCmp(const unsigned char* left, const unsigned char* right, uint32_t limit);
int32_t VELKStrNCmp(const VELKString& left, const unsigned char* right, uint32_t limit);
int32_t VELKStrNCmp(const VELKString::const_iterator& first, const VELKString::const_iterator& last,
                    const unsigned char* right, uint32_t limit);

int32_t VELKStrNICmp(const unsigned char* left, const unsigned char* right, uint32_t limit);
int32_t VELKStrNICmp(const VELKString& left, const unsigned char* right, uint32_t limit);
int32_t VELKStrNICmp(const VELKString::const_iterator& first,
                     const VELKString::const_iterator& last, const unsigned char* right,
                     uint32_t limit);

// Changes only the letters of ASCII.
void VELKStrLwr(unsigned char* text);

// The caller gives the copy back to `allocator`.
unsigned char* CopyASCIIZStringToAllocatedBuffer(
    const VELKRefcountPointer<AllocatorBase>& allocator, const unsigned char* text);
