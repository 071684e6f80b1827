// Rounding of the host's fixed-point numbers.
#pragma once

#include "zolvane/geometry.h"

// Halves go away from zero, so the results run from -32768 to 32768.
int32_t ZSFixedRoundToInt32_NegativeOK(ZSFixed value);

// The largest `ZSFixed` stands in for 32768.
ZSFixed ZSFixedDistanceFromNearestInteger(ZSFixed value);
