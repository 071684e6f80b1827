// The dialog manager's handles as classes, for wrappers to derive from. They own nothing.
#pragma once

#include "zolvane/kel.h"

template <typename HostRef>
class KELHandle {
 public:
  using Ref = HostRef;

  KELHandle(Ref ref = nullptr) : handle(ref) {}
  operator Ref() const { return handle; }

 protected:
  Ref handle;
};

using IKELDialog = KELHandle<KELDialogRef>;
using IKELItem = KELHandle<KELItemRef>;
using IKELList = KELHandle<KELListRef>;
using IKELEntry = KELHandle<KELEntryRef>;
using IKELHierarchyList = KELHandle<KELHierarchyListRef>;
using IKELListEntry = KELHandle<KELListEntryRef>;
using IKELDrawer = KELHandle<KELDrawerRef>;
using IKELNotifier = KELHandle<KELNotifierRef>;
using IKELTracker = KELHandle<KELTrackerRef>;
using IKELRect = ZSRect;
