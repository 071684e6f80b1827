/*
 * Checks the spill against a plain string as its model, then a request that fills its buffer from
 * a spill before it takes new data.
 */
#include "service/DataHandlers.h"

#include <gtest/gtest.h>

#include <random>

#include "service/NetworkRequest.h"

namespace {

TEST(SpillTest, ServesWhatWasStoredAcrossItsNodes) {
  // The fixed seed makes a failure repeat with the same steps.
  std::mt19937 random(1);
  SpillageHandler spill(7);
  std::string model;
  for (int step = 0; step < 2000; ++step) {
    std::string bytes(random() % 24, '\0');
    const auto count = static_cast<int32_t>(bytes.size());
    if (random() % 2 == 0) {
      for (char& byte : bytes) byte = static_cast<char>(random());
      ASSERT_EQ(spill.StoreSpill(bytes.data(), count), count);
      model += bytes;
    } else {
      // The spill may hold less than is asked for. With 5 bytes held and 20 asked, resize and
      // substr both cut to 5.
      bytes.resize(spill.ServSpill(bytes.data(), count));
      ASSERT_EQ(bytes, model.substr(0, count));
      model.erase(0, count);
    }
    ASSERT_EQ(spill.Total(), std::ssize(model));
  }
}

TEST(NetworkRequestTest, BeginsWithTheSpillAndStartsOverWhenCleared) {
  SpillageHandler spill(4);
  spill.StoreSpill("abc", 3);
  char buffer[5];
  NetworkRequest request(buffer, sizeof(buffer), &spill);
  EXPECT_FALSE(request.IsEnoughData());
  // The spill's three bytes are already in the buffer of five, so only "de" fits.
  EXPECT_EQ(request.StoreData("defg", 4), 2);
  EXPECT_TRUE(request.IsEnoughData());
  EXPECT_EQ(std::string_view(buffer, 5), "abcde");

  request.StoreHeader("HTTP/1.1 401 No\r\n");
  request.ClearNetworkRequest();
  request.StoreData("x", 1);
  EXPECT_EQ(std::string_view(buffer, request.GetDownloadedBytes()), "x");
  EXPECT_EQ(request.GetStoredHeader(), "");
  EXPECT_FALSE(request.ServRequest(0));  // It has no request of the host to hand back.
}

}  // namespace
