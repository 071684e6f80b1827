// The wrappers of lists and of hierarchy lists. A list has no procedure that tells of its end, so
// its wrapper must be deleted first. That leaves the list alive.
#pragma once

#include "ui/KELHandles.h"

template <typename Ref>
class KELListWrapper : public KELHandle<Ref> {
 public:
  KELListWrapper(KELHandle<Ref> list, void* data);
  KELListWrapper(const KELListWrapper&) = delete;
  KELListWrapper& operator=(const KELListWrapper&) = delete;
  virtual ~KELListWrapper();

 protected:
  void* userData;  // The creator's; only kept.
};

using BaseKELList = KELListWrapper<KELListRef>;
using BaseKELHierarchyList = KELListWrapper<KELHierarchyListRef>;
