#include "ui/BaseKELEntry.h"

// The plug-in has no such entry of its own, so nothing else would bring these into the module.
template class KELWrapper<KELEntryRef>;
template class KELWrapper<KELListEntryRef>;
template class KELEntryWrapper<KELEntryRef, KELListRef>;
template class KELEntryWrapper<KELListEntryRef, KELHierarchyListRef>;
