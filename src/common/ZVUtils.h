// Helpers over the viewer's rectangles, annotations, menus and language. Host errors pass through,
// unless a function says otherwise.
#pragma once

#include "zolvane/view.h"

// Rectangles. A coordinate beyond ±32767 becomes the largest or smallest fixed-point number.
void ZVRectToFixedRect(const ZVRect* rect, ZSFixedRect* result);
// The same, with top and bottom exchanged.
void ZVRectToFixedRectWithFlip(const ZVRect* rect, ZSFixedRect* result);
// Halves go up.
void ZSFixedRectRoundToZVRect(const ZSFixedRect* rect, ZVRect* result);
// The edges count as inside.
bool ZFZVRectPointInRect(const ZVRect* rect, int32_t x, int32_t y);
ZVRect ZSFixedUserRectToZVDevRect(ZVPageView view, const ZSFixedRect* rect);

// Null when the viewer does not show the document.
ZVDoc ZFQobDocGetZVDoc(QobDoc document);

// An annotation that refuses the rectangle stays where it is.
void ZFZVPageViewSetAnnotRect(ZVPageView view, PDAnnot annotation, const ZVRect* rect);
// Draws a frame `width` pixels wide, or a thin one with resize handles. The view keeps its colour.
void ZFZVPageViewFrameAnnot(ZVPageView view, PDAnnot annotation, const ZVColor* color,
                            uint16_t width, ZSBool handles);

inline constexpr int32_t kNoTitleID = -1;

// The title is the first there is of the string `titleID`, `titleText` and `name`. An item titled
// "-" is a separator, and is given the separators' name.
using AddMenuItemParams = struct _t_AddMenuItemParams;
struct _t_AddMenuItemParams {
  int32_t titleID = kNoTitleID;
  const char* name = nullptr;
  ZSText titleText = nullptr;
  ZVMenu submenu = nullptr;
  uint16_t option = 0;
  int8_t shortcut = 0;
  int16_t flags = 0;
  ZVIcon icon = nullptr;
  int32_t position = 0;
  void* clientData = nullptr;
  ZVExecuteProc executeProc = nullptr;
  ZVPredicateProc enabledProc = nullptr;
  ZVPredicateProc markedProc = nullptr;
  ZVPredicateProc fourthProc = nullptr;
};

void PIZVMenuAddMenuItemWithParams(ZVMenu menu, const AddMenuItemParams* params);
void PIZVMenuAddSeparator(ZVMenu menu, int32_t position);
void PIZVMenuAddMenuItemSuper(ZVMenu menu, const char* name, int32_t titleID, ZVExecuteProc execute,
                              ZVPredicateProc enabled, ZVPredicateProc marked, ZVMenu submenu,
                              int8_t shortcut, int16_t flags, ZVIcon icon, int32_t position,
                              void* clientData);
void PIZVMenuAddMenuItemEx(ZVMenu menu, const char* name, int32_t titleID, ZVExecuteProc execute,
                           ZVPredicateProc enabled, ZVPredicateProc marked, ZVMenu submenu,
                           int8_t shortcut, int16_t flags, int32_t position, void* clientData);
void PIZVMenuAddMenuItemEx(ZVMenu menu, const char* name, int32_t titleID, ZVExecuteProc execute,
                           ZVPredicateProc enabled, ZVPredicateProc marked, ZVMenu submenu,
                           int32_t position, void* clientData);

// The language of the user interface.
bool ZFZVLanguageIsCHS();
bool ZFZVLanguageIsCHT();
bool ZFZVLanguageIsKOR();
bool ZFZVLanguageIsJPN();
bool ZFZVLanguageIsCJK();

// In points.
ZSFixed ZFGetDefaultFontSize();
