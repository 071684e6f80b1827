// The wrappers of the entries of lists and of hierarchy lists.
//
// Binding an entry installs the procedures on its list, so an entry of that list which has no
// wrapper no longer draws or responds.
#pragma once

#include "ui/KELWrapper.h"

template <typename Ref, typename ListRef>
class KELEntryWrapper : public KELWrapper<Ref> {
 public:
  // The entry may be null, for `Create` to make one later.
  KELEntryWrapper(KELHandle<Ref> entry, void* data) : KELWrapper<Ref>(data) {
    if (entry != nullptr) list = KELSuiteOf<Ref>::GetList(entry);
    this->Bind(entry, list);
  }

  KELEntryWrapper(KELHandle<ListRef> owner, void* data) : KELWrapper<Ref>(data) { Append(owner); }

  // Appends an entry to the list and binds it. Null when the host fails.
  virtual Ref Create(ListRef owner, void* data) {
    this->userData = data;
    return Append(owner);
  }

 protected:
  ListRef list = nullptr;

 private:
  Ref Append(ListRef owner) {
    list = owner;
    this->Bind(list != nullptr ? KELSuiteOf<Ref>::Create(list) : nullptr, list);
    return this->handle;
  }
};

using BaseKELEntry = KELEntryWrapper<KELEntryRef, KELListRef>;
using BaseKELListEntry = KELEntryWrapper<KELListEntryRef, KELHierarchyListRef>;
