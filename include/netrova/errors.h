// The small negative numbers with which procedures of the "Netrova" table report failure. The file
// system reports host error codes instead; those are in zolvane/errors.h.
#pragma once

#include "zolvane/errors.h"
#include "zolvane/types.h"

typedef int32_t YXFError;
enum {
  kYXFSuccess = 0,
  kYXFFailed = -1,
  kYXFNullArgument = -2,
  kYXFBufferTooSmall = -3,  // The size argument now holds the size needed, terminator included.
  kYXFMalformedUrl = -5,
  kYXFNoMemory = -7
};
