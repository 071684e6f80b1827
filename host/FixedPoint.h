// Fixed-point numbers: as real numbers, and as text.
#pragma once

#include "zolvane/geometry.h"

namespace host {

double ToReal(ZSFixed value);
ZSFixed ToFixed(double value);  // Rounds and saturates.

void ProvideFixedPoint();

}  // namespace host
