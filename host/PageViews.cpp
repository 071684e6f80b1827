/*
 * Converts between page space, where y grows upwards, and device pixels, where it grows downwards,
 * and records what plug-ins draw. PageToDevice holds the one mapping used for annotations and
 * given to plug-ins, and DeviceRectToPageRect works out its inverse by hand, so the two must
 * change together. Viewer documents enter and leave a shared list in their constructor and
 * destructor, which is how they are found by document.
 */
#include "host/PageViews.h"

#include <algorithm>
#include <cmath>

#include "host/FixedPoint.h"
#include "host/Objects.h"
#include "host/Tables.h"
#include "zolvane/support.h"

namespace host {
namespace {

// Not owned: each entry is valid because its destructor removes it.
std::vector<ZVDoc> gViewerDocuments;

// A null document raises, while one that no viewer shows gives null. If several show it, the first
// created is found.
ZVDoc FindViewerDocument(PDDoc document) {
  if (document == nullptr) throw Raised{kErrBadArgument};
  const auto found = std::ranges::find(gViewerDocuments, document, &ViewerDocument::document);
  return found != gViewerDocuments.end() ? *found : nullptr;
}

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int32_t ToPixel(ZSFixed value) { return static_cast<int32_t>(std::lround(ToReal(value))); }

// The range of px + qy + offset over the rectangle's corners.
std::pair<ZSFixed, ZSFixed> RangeOver(const ZSFixedRect& rect, ZSFixed p, ZSFixed q,
                                      ZSFixed offset) {
  const auto at = [&](ZSFixed x, ZSFixed y) {
    return ToFixed(ToReal(p) * ToReal(x) + ToReal(q) * ToReal(y) + ToReal(offset));
  };
  return std::minmax({at(rect.left, rect.top), at(rect.right, rect.top), at(rect.left, rect.bottom),
                      at(rect.right, rect.bottom)});
}

// The result is the upright box around the transformed corners, with left <= right and bottom <=
// top even when the matrix flips or turns the rectangle.
ZSFixedRect Transformed(const ZSFixedRect& rect, const ZSFixedMatrix& matrix) {
  const auto [left, right] = RangeOver(rect, matrix.a, matrix.c, matrix.h);
  const auto [bottom, top] = RangeOver(rect, matrix.b, matrix.d, matrix.v);
  return {left, top, right, bottom};
}

// With a page height of 800 and a zoom of 2, y = 800 maps to 0 and y = 0 maps to 1600.
ZSFixedMatrix PageToDevice(const PageView& view) {
  return {view.zoom, 0, 0, -view.zoom, 0, ToFixed(ToReal(view.pageHeight) * ToReal(view.zoom))};
}

// The zoom divides here, so it must not be zero. At height 800 and zoom 2, pixel row 100 gives y =
// 800 - 50 = 750.
void DeviceRectToPageRect(ZVPageView view, const ZVRect* device, ZSFixedRect* page) {
  const auto x = [&](int32_t pixel) { return ToFixed(pixel / ToReal(view->zoom)); };
  const auto y = [&](int32_t pixel) { return view->pageHeight - x(pixel); };
  *page = {x(device->left), y(device->top), x(device->right), y(device->bottom)};
}

// Raises when "Rect" is absent or not an array, or when a corner is not a Fixed; integers are not
// converted.
void GetAnnotDeviceRect(ZVPageView view, PDAnnot annotation, ZVRect* device) {
  const Array& corners = ValueOf<Array>(EntryOf(annotation.object, "Rect"));
  const auto at = [&](size_t index) { return ValueOf<Fixed>(corners.at(index)).value; };
  const ZSFixedRect rect = Transformed({at(0), at(3), at(2), at(1)}, PageToDevice(*view));
  *device = {ToPixel(rect.left), ToPixel(rect.bottom), ToPixel(rect.right), ToPixel(rect.top)};
}

void DrawRectOutline(ZVPageView view, const ZVRect* rect, uint16_t lineWidth, const ZSFixed*,
                     int32_t) {
  // The colour is copied, so setting another later leaves earlier records as they were.
  view->drawn.push_back({*rect, view->color, lineWidth, false});
}

void DrawRectWithHandles(ZVPageView view, const ZVRect* rect, uint16_t lineWidth, ZSBool,
                         const ZSFixed*, int32_t) {
  view->drawn.push_back({*rect, view->color, lineWidth, true});
}

}  // namespace

void ProvidePageViews() {
  Provide(ZolvSupport_TransformFixedRect,
          [](ZSFixedRect* result, const ZSFixedMatrix* matrix, const ZSFixedRect* rect) {
            *result = Transformed(*rect, *matrix);
          });
  Provide(ZolvView_FindViewerDocForDoc, FindViewerDocument);
  Provide(ZolvView_GetPageToDeviceMatrix,
          [](ZVPageView view, ZSFixedMatrix* matrix) { *matrix = PageToDevice(*view); });
  Provide(ZolvView_DeviceRectToPageRect, DeviceRectToPageRect);
  Provide(ZolvView_GetAnnotDeviceRect, GetAnnotDeviceRect);
  Provide(ZolvView_GetPageViewColor, [](ZVPageView view, ZVColor* color) { *color = view->color; });
  Provide(ZolvView_SetPageViewColor,
          [](ZVPageView view, const ZVColor* color) { view->color = *color; });
  Provide(ZolvView_DrawRectOutline, DrawRectOutline);
  Provide(ZolvView_DrawRectWithHandles, DrawRectWithHandles);
}

}  // namespace host

_t_ZVDoc::_t_ZVDoc(PDDoc document) : document(document) { host::gViewerDocuments.push_back(this); }

_t_ZVDoc::~_t_ZVDoc() { std::erase(host::gViewerDocuments, this); }
