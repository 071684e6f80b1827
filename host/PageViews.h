// Documents as the viewer shows them. A page view has no pixels: it keeps a list of what was drawn.
#pragma once

#include <vector>

#include "zolvane/view.h"

namespace host {

struct DrawnRect {
  ZVRect rect;
  ZVColor color;
  uint16_t lineWidth;
  bool hasHandles;

  bool operator==(const DrawnRect&) const = default;
};

}  // namespace host

// Shows an upright page whose top left corner is the device's origin.
struct _t_ZVPageViewRec {
  ZSFixed pageHeight;
  ZSFixed zoom = kZSFixedOne;
  ZVColor color = {};
  std::vector<host::DrawnRect> drawn = {};
};

// The viewer shows the document while this is alive.
struct _t_ZVDocRec {
  explicit _t_ZVDocRec(PDDoc document);
  ~_t_ZVDocRec();
  _t_ZVDocRec(const _t_ZVDocRec&) = delete;
  _t_ZVDocRec& operator=(const _t_ZVDocRec&) = delete;

  PDDoc document;
};

namespace host {

using PageView = _t_ZVPageViewRec;
using ViewerDocument = _t_ZVDocRec;

void ProvidePageViews();

}  // namespace host
