// The two kinds of path name that the network file system makes.
#pragma once

#include "netrova/cycles.h"

// The specification is the URL's text. The open mode chooses the verb: reading is GET, writing is
// PUT, and both together are POST.
#define YXF_PATH_KIND_URL "Cstring"

// The specification is a `YXFOpenData`.
#define YXF_PATH_KIND_OPEN_DATA "YXFOpenData"

typedef struct YXFOpenData {
  // sizeof(YXFOpenData), or offsetof(YXFOpenData, cycleProvider) to leave the last field out.
  uint32_t size;
  const char* url;
  // Null lets the open mode choose. A text that begins with GET, PUT or POST, in any case, is that
  // verb. Of any other, the first 63 characters are sent, and they must be an HTTP token.
  const char* verb;
  // Null for the service's own, which runs on the host's idle time. It is acquired for good.
  HFTCycleProvider* cycleProvider;
} YXFOpenData;
ZOLV_ASSERT_SIZE(YXFOpenData, 16);
ZOLV_ASSERT_OFFSET(YXFOpenData, cycleProvider, 12);
