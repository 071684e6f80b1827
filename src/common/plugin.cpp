#include "common/plugin.h"

#include <strings.h>

#include <cstring>

namespace {

bool Matches(const char* field, const char* wanted) {
  return wanted == nullptr || strcasecmp(field, wanted) == 0;
}

}  // namespace

RsxResource _localFindResource(ZSModule, int32_t id, const char* type, const char* name) {
  for (const LocalResourceRow& row : _resourceData) {
    if (row.id == id && Matches(row.type, type) && Matches(row.name, name)) return &row;
  }
  return nullptr;
}

uint32_t _localSizeOfResource(ZSModule, RsxResource resource) { return resource->size; }

const char* _localLoadResource(ZSModule, RsxResource resource) { return resource->symbol; }

int _enumResourcesInType(ZSModule module, const char* type, RsxEnumProc callback,
                         void* clientData) {
  int result = 0;
  for (const LocalResourceRow& row : _resourceData) {
    if (std::strcmp(row.type, type) != 0) continue;
    result = callback(module, type, row.id, clientData);
    if (result == 0) return 1;
  }
  return result;
}
