// A plug-in's panel in the viewer's preferences dialog.
//
// Each time that the dialog opens, the host loads the panel, shows and hides it, has it validate
// and save when the user confirms, and then disposes of it and destroys its items. A procedure
// reports a failure by raising.
#pragma once

#include "zolvane/geometry.h"
#include "zolvane/uit.h"

struct ZVPrefsPanelRec {
  uint32_t size;
  ZSAtom name;
  uint16_t reserved;
  void* clientData;

  // In the user-interface encoding. The panel keeps it.
  const char* (*getUIName)(void* clientData);
  // Puts the panel's items under `parent`, and sets the right and bottom of `rect` to fit them.
  void (*load)(UITItemRef parent, ZVRect* rect, void* clientData);
  void (*dispose)(void* clientData);
  void (*show)(void* clientData);
  void (*hide)(void* clientData);
  // False keeps the dialog open, with nothing saved.
  ZSBool (*validate)(void* clientData);
  void (*saveData)(void* clientData);
  // Hears what happens to the panel's items.
  void (*notifyEvent)(void* clientData, KELNotifierRef notifier);
};
ZOLV_ASSERT_SIZE(ZVPrefsPanelRec, 44);
ZOLV_ASSERT_OFFSET(ZVPrefsPanelRec, clientData, 8);
ZOLV_ASSERT_OFFSET(ZVPrefsPanelRec, load, 16);
ZOLV_ASSERT_OFFSET(ZVPrefsPanelRec, notifyEvent, 40);
