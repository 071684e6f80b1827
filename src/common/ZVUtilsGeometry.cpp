#include <utility>

#include "common/Guard.h"
#include "common/ZVUtils.h"
#include "zolvane/support.h"

namespace {

constexpr uint16_t kHandleFrameWidth = 1;

ZSFixed PixelToFixed(int32_t pixel) {
  if (pixel < -INT16_MAX) return INT32_MIN;
  if (pixel > INT16_MAX) return INT32_MAX;
  return pixel * kZSFixedOne;
}

int32_t FixedToPixel(ZSFixed value) {
  return static_cast<int32_t>((int64_t{value} + kZSFixedHalf) >> kZSFixedFractionBits);
}

}  // namespace

void ZVRectToFixedRect(const ZVRect* rect, ZSFixedRect* result) {
  *result = {PixelToFixed(rect->left), PixelToFixed(rect->top), PixelToFixed(rect->right),
             PixelToFixed(rect->bottom)};
}

void ZVRectToFixedRectWithFlip(const ZVRect* rect, ZSFixedRect* result) {
  ZVRectToFixedRect(rect, result);
  std::swap(result->top, result->bottom);
}

void ZSFixedRectRoundToZVRect(const ZSFixedRect* rect, ZVRect* result) {
  *result = {FixedToPixel(rect->left), FixedToPixel(rect->top), FixedToPixel(rect->right),
             FixedToPixel(rect->bottom)};
}

bool ZFZVRectPointInRect(const ZVRect* rect, int32_t x, int32_t y) {
  return rect->left <= x && x <= rect->right && rect->top <= y && y <= rect->bottom;
}

ZVRect ZSFixedUserRectToZVDevRect(ZVPageView view, const ZSFixedRect* rect) {
  ZSFixedMatrix pageToDevice = {};
  ZolvView_GetPageToDeviceMatrix(view, &pageToDevice);
  ZSFixedRect transformed = {};
  ZolvSupport_TransformFixedRect(&transformed, &pageToDevice, rect);

  ZVRect device = {};
  ZSFixedRectRoundToZVRect(&transformed, &device);
  std::swap(device.top, device.bottom);
  return device;
}

ZVDoc ZFQobDocGetZVDoc(QobDoc document) {
  PDDoc owner = PDModel_DocFromQobDoc(document);
  return owner != nullptr ? ZolvView_FindViewerDocForDoc(owner) : nullptr;
}

void ZFZVPageViewSetAnnotRect(ZVPageView view, PDAnnot annotation, const ZVRect* rect) {
  ZSFixedRect onPage = {};
  ZolvView_DeviceRectToPageRect(view, rect, &onPage);
  IgnoringErrors([&] { PDModel_SetAnnotRect(annotation, &onPage); });
}

void ZFZVPageViewFrameAnnot(ZVPageView view, PDAnnot annotation, const ZVColor* color,
                            uint16_t width, ZSBool handles) {
  ZVRect rect = {};
  ZolvView_GetAnnotDeviceRect(view, annotation, &rect);
  ZVColor saved = {};
  ZolvView_GetPageViewColor(view, &saved);

  ZolvView_SetPageViewColor(view, color);
  const ZSErrorCode error = Guarded([&] {
    if (handles) {
      ZolvView_DrawRectWithHandles(view, &rect, kHandleFrameWidth, false, nullptr, 0);
    } else {
      ZolvView_DrawRectOutline(view, &rect, width, nullptr, 0);
    }
  });
  ZolvView_SetPageViewColor(view, &saved);
  RaiseIfError(error);
}
