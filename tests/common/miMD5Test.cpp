/*
 * Checks the MD5 functions against known digests, against GLib's checksum and through host
 * streams. DigestOf takes a context through initialising, updating and finishing, and Finished
 * returns the digest as lowercase hex, so the tests compare plain text. Finishing also zeroes the
 * context, which must be initialised again before another use.
 */
#include "common/miMD5.h"

#include <glib.h>

#include <array>
#include <bit>

#include "common/HexDigits.h"
#include "support/PluginTest.h"

namespace {

using miMD5Test = PluginTest;

std::string Hex(const uint8_t* digest) {
  std::string text;
  for (size_t i = 0; i < kMD5DigestSize; ++i) {
    text += {LowerHexDigit(digest[i] >> 4U), LowerHexDigit(digest[i])};
  }
  return text;
}

std::string Finished(MD5Context& context) {
  uint8_t digest[kMD5DigestSize];
  MD5Final_common(digest, &context);
  return Hex(digest);
}

// With the default pieceSize everything goes into one update, since substr clamps it to what is
// left. Empty input makes no update at all.
std::string DigestOf(std::string_view bytes, size_t pieceSize = SIZE_MAX) {
  MD5Context context;
  MD5Init_common(&context);
  while (!bytes.empty()) {
    const std::string_view piece = bytes.substr(0, pieceSize);
    MD5Update_common(&context, piece.data(), static_cast<uint32_t>(piece.size()));
    bytes.remove_prefix(piece.size());
  }
  return Finished(context);
}

TEST(miMD5, GivesTheDigestsOfRfc1321) {
  EXPECT_EQ(DigestOf(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(DigestOf("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(DigestOf("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(miMD5, AgreesWithGLibAroundEveryBlockBoundary) {
  // The values run down from 255 to 57 in the longest string, so no NUL cuts short the text that
  // GLib measures itself when given -1.
  for (std::string bytes; bytes.size() < 200; bytes += static_cast<char>(255 - bytes.size())) {
    char* expected = g_compute_checksum_for_string(G_CHECKSUM_MD5, bytes.c_str(), -1);
    EXPECT_EQ(DigestOf(bytes), expected) << bytes.size();
    // As 7 does not divide the 64-byte block, pieces straddle the block boundaries.
    EXPECT_EQ(DigestOf(bytes, 7), expected) << bytes.size();
    g_free(expected);
  }
}

TEST(miMD5, CarriesTheBitCountAndWipesTheContext) {
  MD5Context context;
  MD5Init_common(&context);
  // The count is in bits, low word first: 2^32 - 8 plus the 16 bits of "ab" wraps to 8 and carries
  // 1 into the high word.
  context.count[0] = UINT32_MAX - 7;
  MD5Update_common(&context, "ab", 2);
  EXPECT_EQ(std::pair(context.count[1], context.count[0]), std::pair(1U, 8U));

  Finished(context);
  using Bytes = std::array<uint8_t, sizeof context>;
  EXPECT_EQ(std::bit_cast<Bytes>(context), Bytes());
}

TEST_F(miMD5Test, DigestsStreams) {
  const std::string bytes(2500, 'x');
  uint8_t* digest = MD5DigestNew_common();
  EXPECT_TRUE(MD5DigestIsNull_common(digest));
  const HostStream source(ZolvSupport_OpenMemoryReadStream(bytes.data(), 2500));
  EXPECT_EQ(MD5DigestCalcFromZSStm_common(source.get(), digest), 2500U);
  EXPECT_EQ(Hex(digest), DigestOf(bytes));
  EXPECT_FALSE(MD5DigestIsNull_common(digest));
  MD5DigestDelete_common(digest);

  MD5Context context;
  MD5Init_common(&context);
  HostStream sink(MD5CreateZSStm_common(&context));
  EXPECT_EQ(ZolvSupport_WriteStream(bytes.data(), 1, 2500, sink.get()), 2500);
  sink.reset();
  EXPECT_EQ(Finished(context), DigestOf(bytes));
}

}  // namespace
