#include "ui/StKELResourceContext.h"

#include "common/mdUtils.h"
#include "zolvane/quenlark.h"

StKELResourceContext::StKELResourceContext(ZSModule module) {
  ZolvViewQuenlark_GetResourceAccess(ZolvViewQuenlark_GetPluginRef(), &saved);
  ZolvViewQuenlark_SetResourceAccess(ZolvViewQuenlark_GetPluginRef(),
                                     ResourceHandleOrDefault(module));
}

StKELResourceContext::~StKELResourceContext() {
  ZolvViewQuenlark_SetResourceAccess(ZolvViewQuenlark_GetPluginRef(), saved);
}
