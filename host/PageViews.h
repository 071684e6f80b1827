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
struct _t_ZVDoc {
  explicit _t_ZVDoc(PDDoc document);
  ~_t_ZVDoc();
  _t_ZVDoc(const _t_ZVDoc&) = delete;
  _t_ZVDoc& operator=(const _t_ZVDoc&) = delete;

  PDDoc document;
};

namespace host {

using PageView = _t_ZVPageViewRec;
using ViewerDocument = _t_ZVDoc;

void ProvidePageViews();

}  // namespace host
