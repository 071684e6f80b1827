#include "common/miMD5.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "common/ByteOrder.h"
#include "common/miUtils.h"
#include "zolvane/support.h"

namespace {

constexpr size_t kWordSize = sizeof(uint32_t);
constexpr size_t kBlockWords = kMD5BlockSize / kWordSize;
constexpr int32_t kStreamBlockSize = 1024;

// The whole part of 2^32 * |sin(i)|, for i from 1 to 64.
constexpr uint32_t kSines[] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391};

// RFC 1321 section 3.4. Each round has sixteen steps, and visits the words of a block at a stride.
struct Round {
  uint32_t (*mix)(uint32_t x, uint32_t y, uint32_t z);
  size_t firstWord;
  size_t stride;
  int rotations[4];
};

constexpr Round kRounds[] = {
    {[](auto x, auto y, auto z) { return (x & y) | (~x & z); }, 0, 1, {7, 12, 17, 22}},
    {[](auto x, auto y, auto z) { return (x & z) | (y & ~z); }, 1, 5, {5, 9, 14, 20}},
    {[](auto x, auto y, auto z) { return x ^ y ^ z; }, 5, 3, {4, 11, 16, 23}},
    {[](auto x, auto y, auto z) { return y ^ (x | ~z); }, 0, 7, {6, 10, 15, 21}}};

// Words are stored with their low byte first.
void Encode(std::span<const uint32_t> words, uint8_t* bytes) {
  for (uint32_t word : words) {
    for (size_t i = 0; i < kWordSize; ++i, word >>= 8) *bytes++ = static_cast<uint8_t>(word);
  }
}

void Decode(const uint8_t* bytes, std::span<uint32_t> words) {
  for (size_t i = 0; i < words.size(); ++i) words[i] = LittleEndianWordAt(bytes + i * kWordSize);
}

void MD5Transform(MD5Context& context) {
  uint32_t words[kBlockWords];
  Decode(context.buffer, words);
  auto [a, b, c, d] = context.state;
  const uint32_t* sine = kSines;
  for (const Round& round : kRounds) {
    for (size_t step = 0; step < kBlockWords; ++step) {
      const size_t word = (round.firstWord + step * round.stride) % kBlockWords;
      const uint32_t sum = a + round.mix(b, c, d) + words[word] + *sine++;
      a = d;
      d = c;
      c = b;
      b += std::rotl(sum, round.rotations[step % std::size(round.rotations)]);
    }
  }
  context.state[0] += a;
  context.state[1] += b;
  context.state[2] += c;
  context.state[3] += d;
}

size_t BufferedBytes(const MD5Context& context) { return context.count[0] / 8 % kMD5BlockSize; }

void CountBytes(MD5Context& context, size_t length) {
  const uint64_t bits = (uint64_t{context.count[1]} << 32 | context.count[0]) + length * 8;
  context.count[0] = static_cast<uint32_t>(bits);
  context.count[1] = static_cast<uint32_t>(bits >> 32);
}

void Absorb(MD5Context& context, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const size_t buffered = BufferedBytes(context);
    const size_t taken = std::min(bytes.size(), kMD5BlockSize - buffered);
    std::memcpy(context.buffer + buffered, bytes.data(), taken);
    bytes = bytes.subspan(taken);
    CountBytes(context, taken);
    if (BufferedBytes(context) == 0) MD5Transform(context);
  }
}

}  // namespace

void MD5Init_common(MD5Context* context) {
  *context = {{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476}, {}, {}};
}

void MD5Update_common(MD5Context* context, const void* bytes, uint32_t length) {
  Absorb(*context, {static_cast<const uint8_t*>(bytes), length});
}

void MD5Final_common(uint8_t* digest, MD5Context* context) {
  uint8_t count[sizeof context->count];
  Encode(context->count, count);

  // A one bit, then zeros until the count just completes a block.
  static constexpr uint8_t kPadding[kMD5BlockSize] = {0x80};
  const size_t overhang = (BufferedBytes(*context) + sizeof count) % kMD5BlockSize;
  Absorb(*context, {kPadding, kMD5BlockSize - overhang});
  Absorb(*context, count);

  Encode(context->state, digest);
  explicit_bzero(context, sizeof *context);  // The buffer may hold a password.
}

uint8_t* MD5DigestNew_common() { return static_cast<uint8_t*>(ZScalloc(1, kMD5DigestSize)); }

void MD5DigestDelete_common(uint8_t* digest) { ZolvSupport_FreeMemory(digest); }

ZSBool MD5DigestEqual_common(const uint8_t* a, const uint8_t* b) {
  return std::memcmp(a, b, kMD5DigestSize) == 0;
}

ZSBool MD5DigestIsNull_common(const uint8_t* digest) {
  static constexpr uint8_t kNullDigest[kMD5DigestSize] = {};
  return MD5DigestEqual_common(digest, kNullDigest);
}

uint32_t MD5DigestCalcFromZSStm_common(ZSStm stream, uint8_t* digest) {
  MD5Context context;
  MD5Init_common(&context);
  uint32_t total = 0;
  char block[kStreamBlockSize];
  for (int32_t count; (count = ZolvSupport_ReadStream(block, 1, kStreamBlockSize, stream)) > 0;) {
    total += static_cast<uint32_t>(MD5WrStmProc(block, count, &context));
  }
  MD5Final_common(digest, &context);
  return total;
}

int32_t MD5WrStmProc(const char* bytes, int32_t length, void* context) {
  MD5Update_common(static_cast<MD5Context*>(context), bytes, static_cast<uint32_t>(length));
  return length;
}

ZSStm MD5CreateZSStm_common(MD5Context* context) {
  return ZolvSupport_OpenProcWriteStream(MD5WrStmProc, nullptr, context);
}
