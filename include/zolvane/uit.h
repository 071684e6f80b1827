// The toolkit's suites. The items of a dialog that was built from a layout form a tree of toolkit
// items, each with a visual object that holds its place and visibility.
#pragma once

#include "zolvane/kel.h"
#include "zolvane/quenlark.h"

using UITItemRef = struct _Opaque_UITItem*;
using UITVisualObjectRef = struct _Opaque_UITVisualObject*;
using UITKey = uint32_t;  // Never 0.

// The keys that the toolkit chooses when it runs.
inline constexpr int32_t kUITConstantsVersion = 1;
struct UITVisualObjectConstants {
  UITKey classKey;
};
struct UITItemConstants {
  UITKey classKey;
  UITKey placementKey;  // A property of the visual object: the item's `ZSRect` in its dialog.
};
static_assert(sizeof(UITVisualObjectConstants) == 4 && sizeof(UITItemConstants) == 8);

inline constexpr UITItemEntry<1, void(UITItemConstants* table, int32_t version, uint32_t size)>
    UITItem_GetConstants;
inline constexpr UITItemEntry<2, UITVisualObjectRef(UITItemRef item)> UITItem_GetVisualObject;
inline constexpr UITItemEntry<3, UITItemRef(UITItemRef item)> UITItem_GetParent;
// The item, with all beneath it, passes to the parent's dialog.
inline constexpr UITItemEntry<4, void(UITItemRef item, UITItemRef parent)> UITItem_SetParent;
inline constexpr UITItemEntry<5, int32_t(UITItemRef item)> UITItem_GetChildCount;
inline constexpr UITItemEntry<6, UITItemRef(UITItemRef item, int32_t index)> UITItem_GetChild;

inline constexpr UITVisualObjectEntry<1, void(UITVisualObjectConstants* table, int32_t version,
                                              uint32_t size)>
    UITVisualObject_GetConstants;
inline constexpr UITVisualObjectEntry<2, void(UITVisualObjectRef object, ZSBool visible)>
    UITVisualObject_SetVisible;
// Moving an item's top left corner moves its children with it.
inline constexpr UITVisualObjectEntry<3, void(UITVisualObjectRef object, UITKey key, void* value)>
    UITVisualObject_GetProperty;
inline constexpr UITVisualObjectEntry<4, void(UITVisualObjectRef object, UITKey key,
                                              const void* value)>
    UITVisualObject_SetProperty;

// Each answers null when there is no such item.
inline constexpr KELUITConversionEntry<1, UITItemRef(KELItemRef item)>
    KELUITConversion_KELItemToUITItem;
inline constexpr KELUITConversionEntry<2, KELItemRef(UITItemRef item)>
    KELUITConversion_UITItemToKELItem;
inline constexpr KELUITConversionEntry<3, KELItemRef(UITItemRef root, int32_t id)>
    KELUITConversion_GetItemByID;

// Builds a dialog from a layout in the plug-in's current resource access, with `kKELRootItem` at
// the top of its items. An empty name matches any. Raises when the layout is missing or malformed,
// or `init` refuses. The caller destroys the dialog.
inline constexpr KELUITConversionEntry<4, KELDialogRef(
                                              QKPluginRef plugin, const char* name, int32_t id,
                                              int32_t style, KELInitProc<KELDialogRef> init,
                                              void* userData, int32_t options, int32_t reserved)>
    KELUITConversion_CreateDialogFromResource;
