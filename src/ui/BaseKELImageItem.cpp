#include "ui/BaseKELImageItem.h"

void BaseKELImageItem::BaseDraw(IKELDrawer drawer) {
  if (!UseImage()) return Draw(drawer);
  const ZSRect bounds = KELDrawer_GetBounds(drawer);
  if (!PrepareImage(bounds)) return Draw(drawer);

  const bool drawn = DrawOffscreen(bounds);
  KELDrawer_DrawImage(drawer, image.get(), {0, 0});
  if (!drawn) Draw(drawer);
}

bool BaseKELImageItem::PrepareImage(const ZSRect& bounds) {
  if (image && KELImage_GetWidth(image.get()) == bounds.Width() &&
      KELImage_GetHeight(image.get()) == bounds.Height()) {
    return true;
  }
  image.reset();
  image.reset(KELImage_CreateOffscreen(bounds.Width(), bounds.Height(), options));
  return image != nullptr;
}

bool BaseKELImageItem::DrawOffscreen(const ZSRect& bounds) {
  KELDrawerRef offscreen = KELImage_BeginDrawing(image.get());
  if (offscreen == nullptr) return false;
  const ZSErrorCode error = Guarded([&] {
    KELDrawer_ClearRect(offscreen, bounds);
    Draw(offscreen);
  });
  KELImage_EndDrawing(image.get());
  RaiseIfError(error);
  return true;
}
