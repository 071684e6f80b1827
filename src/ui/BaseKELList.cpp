#include "ui/BaseKELList.h"

#include "ui/KELEntries.h"

template <typename Ref>
KELListWrapper<Ref>::KELListWrapper(KELHandle<Ref> list, void* data)
    : KELHandle<Ref>(list), userData(data) {
  if (list != nullptr) KELSuiteOf<Ref>::SetUserData(list, this);
}

template <typename Ref>
KELListWrapper<Ref>::~KELListWrapper() {
  if (this->handle != nullptr) KELSuiteOf<Ref>::SetUserData(this->handle, nullptr);
}

template class KELListWrapper<KELListRef>;
template class KELListWrapper<KELHierarchyListRef>;
