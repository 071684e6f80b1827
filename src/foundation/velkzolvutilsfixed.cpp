#include "foundation/velkzolvutilsfixed.h"

#include <algorithm>
#include <cstdlib>

int32_t ZSFixedRoundToInt32_NegativeOK(ZSFixed value) {
  const auto magnitude =
      static_cast<int32_t>((std::abs(int64_t{value}) + kZSFixedHalf) / kZSFixedOne);
  return value < 0 ? -magnitude : magnitude;
}

ZSFixed ZSFixedDistanceFromNearestInteger(ZSFixed value) {
  const int64_t nearest = int64_t{ZSFixedRoundToInt32_NegativeOK(value)} * kZSFixedOne;
  return static_cast<ZSFixed>(std::abs(std::min<int64_t>(nearest, INT32_MAX) - value));
}
