// The dialog manager's suites for drawing. Whatever makes an object answers null when it cannot.
#pragma once

#include "zolvane/kel.h"

inline constexpr KELDrawerEntry<1, KELPortRef(ZSPlatformWindow window)> KELDrawer_AcquirePort;
inline constexpr KELDrawerEntry<2, void(ZSPlatformWindow window, KELPortRef port)>
    KELDrawer_ReleasePort;
inline constexpr KELDrawerEntry<3, KELDrawerRef(KELPortRef port, ZSRect bounds, KELFont font,
                                                ZSBool erase)>
    KELDrawer_Create;
inline constexpr KELDrawerEntry<4, void(KELDrawerRef drawer)> KELDrawer_Destroy;
inline constexpr KELDrawerEntry<5, ZSRect(KELDrawerRef drawer)> KELDrawer_GetBounds;
inline constexpr KELDrawerEntry<6, void(KELDrawerRef drawer, KELFont font)> KELDrawer_SetFont;
inline constexpr KELDrawerEntry<7, int32_t(KELDrawerRef drawer, int32_t width, const ZSUTF16* text)>
    KELDrawer_GetWrappedTextHeight;
inline constexpr KELDrawerEntry<8, void(KELDrawerRef drawer, ZSRect rect)> KELDrawer_ClearRect;
inline constexpr KELDrawerEntry<9, void(KELDrawerRef drawer, KELImageRef image, ZSPoint topLeft)>
    KELDrawer_DrawImage;

inline constexpr KELImageEntry<1, KELImageRef(int32_t width, int32_t height, int32_t options)>
    KELImage_CreateOffscreen;
inline constexpr KELImageEntry<2, void(KELImageRef image)> KELImage_Destroy;
inline constexpr KELImageEntry<3, int32_t(KELImageRef image)> KELImage_GetWidth;
inline constexpr KELImageEntry<4, int32_t(KELImageRef image)> KELImage_GetHeight;
// The drawer lasts until the drawing is ended.
inline constexpr KELImageEntry<5, KELDrawerRef(KELImageRef image)> KELImage_BeginDrawing;
inline constexpr KELImageEntry<6, void(KELImageRef image)> KELImage_EndDrawing;
