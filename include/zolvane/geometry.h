// Rectangles and matrices.
#pragma once

#include "zolvane/types.h"

// In pixels, which count downwards.
struct ZVRect {
  int32_t left, top, right, bottom;

  bool operator==(const ZVRect&) const = default;
};

// The top is the larger ordinate.
using ZSFixedRect = struct _t_ZSFixedRect;
struct _t_ZSFixedRect {
  ZSFixed left, top, right, bottom;

  bool operator==(const _t_ZSFixedRect&) const = default;
};

// Takes (x, y) to (ax + cy + h, bx + dy + v).
struct ZSFixedMatrix {
  ZSFixed a, b, c, d, h, v;
};

inline constexpr int kZSFixedFractionBits = 16;
inline constexpr ZSFixed kZSFixedOne = 1 << kZSFixedFractionBits;
inline constexpr ZSFixed kZSFixedHalf = kZSFixedOne / 2;
