/*
 * Compares the hash with known values, computed in one call and then piecewise, since callers may
 * push data in portions of any size. The lengths 0, 1, 11, 12 and 30 lie around the 12-byte block.
 */
#include "common/Lookup2.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(Lookup2Test, GivesTheKnownValuesHoweverTheDataIsDivided) {
  const struct {
    std::string_view data;
    uint32_t initialValue;
    uint32_t hash;
  } cases[] = {
      {"", 0, 0xBD49D10D},
      {"a", 1, 0x75F1FAAD},
      {"eleven by\xFF\xFE", 725005, 0xAED183BD},
      {"twelve bytes", 1, 0x19E10897},
      {"two blocks and a bit of a tail", 7, 0x9F15C9EB},
  };
  for (const auto& [data, initialValue, expected] : cases) {
    EXPECT_EQ(Lookup2Hash(data.data(), data.size(), initialValue), expected) << data;
    // Tries all pairs of cuts, including equal ones and those at the ends, which push empty
    // pieces.
    for (size_t first = 0; first <= data.size(); ++first) {
      for (size_t second = first; second <= data.size(); ++second) {
        Lookup2 hash(initialValue);
        hash.Push(data.data(), first);
        hash.Push(data.data() + first, second - first);
        hash.Push(data.data() + second, data.size() - second);
        ASSERT_EQ(hash.Finish(), expected) << data << " cut at " << first << " and " << second;
      }
    }
  }
}

}  // namespace
