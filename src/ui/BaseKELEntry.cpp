#include "ui/BaseKELEntry.h"

template class KELWrapper<KELEntryRef>;
template class KELWrapper<KELListEntryRef>;
template class KELEntryWrapper<KELEntryRef, KELListRef>;
template class KELEntryWrapper<KELListEntryRef, KELHierarchyListRef>;
