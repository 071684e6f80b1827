// A module's table of embedded resources. plugin.cpp serves it to libResFetch; a language module
// links that file with a table of its own.
#pragma once

#include <span>

#include "zolvane/resfetch.h"

struct LocalResourceRow {
  int32_t id;
  char type[255];
  char name[257];
  uint32_t size;
  const char* symbol;  // The name of the exported array that holds the bytes.
};
ZOLV_ASSERT_SIZE(LocalResourceRow, 524);
ZOLV_ASSERT_OFFSET(LocalResourceRow, name, 259);
ZOLV_ASSERT_OFFSET(LocalResourceRow, size, 516);

// The row of a nameless resource. Its array ends with a zero byte that is not part of it.
#define LOCAL_RESOURCE_ROW(id, type, array) \
  { id, type, "", sizeof(array) - 1, #array }

extern const std::span<const LocalResourceRow> _resourceData;
