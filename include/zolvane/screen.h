// Places on the screen, in pixels, with y growing downwards.
#pragma once

#include "zolvane/types.h"

// A window of the windowing system.
using ZSPlatformWindow = void*;

struct ZSPoint {
  int32_t x;
  int32_t y;
};

struct _t_ZSRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;

  constexpr int32_t Width() const { return right - left; }
  constexpr int32_t Height() const { return bottom - top; }
  constexpr _t_ZSRect MovedBy(int32_t x, int32_t y) const {
    return {left + x, top + y, right + x, bottom + y};
  }
  constexpr _t_ZSRect MovedTo(int32_t x, int32_t y) const {
    return {x, y, x + Width(), y + Height()};
  }
  constexpr bool operator==(const _t_ZSRect&) const = default;
};
using ZSRect = _t_ZSRect;
ZOLV_ASSERT_SIZE(ZSRect, 16);
