// The MD5 message digest of RFC 1321.
#pragma once

#include "zolvane/types.h"

// A digest is this many bytes. All zeros stand for none.
inline constexpr size_t kMD5DigestSize = 16;
inline constexpr size_t kMD5BlockSize = 64;

struct MD5Context {
  uint32_t state[4];
  uint32_t count[2];              // Of the bits taken in, low word first.
  uint8_t buffer[kMD5BlockSize];  // The block that is not yet full.
};

void MD5Init_common(MD5Context* context);
void MD5Update_common(MD5Context* context, const void* bytes, uint32_t length);
// Also wipes the context.
void MD5Final_common(uint8_t* digest, MD5Context* context);

// A null digest on the host heap; a null pointer when memory is short.
uint8_t* MD5DigestNew_common();
void MD5DigestDelete_common(uint8_t* digest);
ZSBool MD5DigestEqual_common(const uint8_t* a, const uint8_t* b);
ZSBool MD5DigestIsNull_common(const uint8_t* digest);

// Digests the rest of a stream, which stays open, and answers the number of bytes. Raises what the
// stream raises.
uint32_t MD5DigestCalcFromZSStm_common(ZSStm stream, uint8_t* digest);

// A write stream into a context that the caller has initialised, and finishes after closing it.
ZSStm MD5CreateZSStm_common(MD5Context* context);
int32_t MD5WrStmProc(const char* bytes, int32_t length, void* context);
