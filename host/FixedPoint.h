// Fixed-point numbers as text.
#pragma once

namespace host {

void ProvideFixedPoint();

}  // namespace host
