/*
 * Records drawing as text and estimates the height of wrapped text. A port ties a drawer's
 * creation to a window, while an image carries a drawer of its own. That drawer is live only
 * between the calls that begin and end drawing, but its picture stays, so the image can be drawn
 * elsewhere later.
 */
#include <sstream>

#include "host/dialogs/Elements.h"
#include "zolvane/keldrawer.h"

struct _Opaque_KELPort {
  static constexpr std::string_view kKind = "port";

  ZSPlatformWindow window;
};

struct _Opaque_KELImage {
  static constexpr std::string_view kKind = "image";

  int32_t width;
  int32_t height;
  host::Drawer drawer = {};  // In the ledger only while it is being drawn with.
};

namespace host {
namespace {

using Image = _Opaque_KELImage;
using Port = _Opaque_KELPort;

// Lines break between words. A word that is longer than a line sticks out.
int32_t CountLines(const std::string& paragraph, int32_t columns) {
  // An empty paragraph still takes a line. With 5 columns, "aa bb cc" gives 2: "aa" and its space
  // leave `used` at 3, "bb" just fits at 5, and "cc" would reach 8.
  int32_t lines = 1;
  int32_t used = 0;
  std::istringstream words(paragraph);
  for (std::string word; words >> word;) {
    const int32_t length = Count(ToUnits(word));
    if (used > 0 && used + length > columns) {
      ++lines;
      used = 0;
    }
    used += length + 1;
  }
  return lines;
}

int32_t GetWrappedTextHeight(Drawer* drawer, int32_t width, const ZSUTF16* text) {
  const int32_t lineHeight = Live(drawer).font;
  int32_t lines = 0;
  std::istringstream paragraphs(FromUnits(text));
  // Empty text has no paragraph at all, and so a height of 0.
  for (std::string paragraph; std::getline(paragraphs, paragraph);) {
    // A character counts as half as wide as the font is high, so a width of 120 at size 12 gives
    // 20 columns.
    lines += CountLines(paragraph, width * 2 / lineHeight);
  }
  return lines * lineHeight;
}

Drawer* CreateDrawer(Port* port, ZSRect bounds, KELFont font, ZSBool) {
  RequireLive(Port::kKind, port);
  return NewOrNull<Drawer>(bounds, font);
}

void ReleasePort(ZSPlatformWindow window, Port* port) {
  if (Live(port).window != window) Fatal("a port was released to another window");
  Delete(port);
}

Drawer* BeginDrawing(Image* image) {
  if (!MayAllocate()) return nullptr;
  // The picture is not reset, so a second round of drawing adds to the first.
  Live(image).drawer.bounds = {0, 0, image->width, image->height};
  Track(Drawer::kKind, &image->drawer);
  return &image->drawer;
}

}  // namespace

void ProvideDrawing() {
  Provide(KELDrawer_AcquirePort, [](ZSPlatformWindow window) {
    // A window is the dialog that KELDialog_GetWindow answered, hence the cast and the check that
    // it is live.
    return NewOrNull<Port>(&Live(static_cast<Dialog*>(window)));
  });
  Provide(KELDrawer_ReleasePort, ReleasePort);
  Provide(KELDrawer_Create, CreateDrawer);
  Provide(KELDrawer_Destroy, Delete<Drawer>);
  Provide(KELDrawer_GetBounds, Get<&Drawer::bounds>);
  Provide(KELDrawer_SetFont, Set<&Drawer::font>);
  Provide(KELDrawer_GetWrappedTextHeight, GetWrappedTextHeight);
  Provide(KELDrawer_ClearRect, [](Drawer* drawer, ZSRect) { Live(drawer).picture.clear(); });
  Provide(KELDrawer_DrawImage, [](Drawer* drawer, Image* image, ZSPoint) {
    Live(drawer).picture += "[" + Live(image).drawer.picture + "]";
  });

  Provide(KELImage_CreateOffscreen,
          [](int32_t width, int32_t height, int32_t) { return NewOrNull<Image>(width, height); });
  Provide(KELImage_Destroy, Delete<Image>);
  Provide(KELImage_GetWidth, Get<&Image::width>);
  Provide(KELImage_GetHeight, Get<&Image::height>);
  Provide(KELImage_BeginDrawing, BeginDrawing);
  Provide(KELImage_EndDrawing, [](Image* image) { Untrack(Drawer::kKind, &Live(image).drawer); });
}

}  // namespace host
