// The wrapper of an item that draws without flicker, through an offscreen image.
#pragma once

#include "common/HostOwners.h"
#include "ui/BaseKELItem.h"
#include "zolvane/keldrawer.h"

class BaseKELImageItem : public BaseKELItem {
 public:
  BaseKELImageItem(IKELItem item, void* data, int32_t imageOptions)
      : BaseKELItem(item, data), options(imageOptions) {}

  // Draws directly when there is no image to be had.
  void BaseDraw(IKELDrawer drawer) override;
  virtual bool UseImage() { return true; }

 private:
  bool PrepareImage(const ZSRect& bounds);
  bool DrawOffscreen(const ZSRect& bounds);

  // Kept between draws for as long as the size stays the same.
  std::unique_ptr<_Opaque_KELImage, ReleasedBy<KELImage_Destroy>> image;
  int32_t options;
};
