#include "zolvane/resfetch.h"

#include <dlfcn.h>

namespace {

// To dlsym, a null module would mean whichever module has the symbol.
void* Symbol(ZSModule module, const char* name) {
  return module != nullptr && name != nullptr ? dlsym(module, name) : nullptr;
}

// Calls the module's function of that name, or answers zero when it has none.
template <typename Function, typename... Arguments>
auto Ask(ZSModule module, const char* name, Arguments... arguments) {
  auto* function = reinterpret_cast<Function*>(Symbol(module, name));
  using Result = decltype(function(module, arguments...));
  return function != nullptr ? function(module, arguments...) : Result();
}

}  // namespace

RsxResource RsxFindResource(ZSModule module, int32_t id, const char* type, const char* name) {
  return Ask<decltype(_localFindResource)>(module, "_localFindResource", id, type, name);
}

uint32_t RsxSizeofResource(ZSModule module, RsxResource resource) {
  return Ask<decltype(_localSizeOfResource)>(module, "_localSizeOfResource", resource);
}

const void* RsxLoadResource(ZSModule module, RsxResource resource) {
  return Symbol(module, Ask<decltype(_localLoadResource)>(module, "_localLoadResource", resource));
}

int RsxEnumResources(ZSModule module, const char* type, RsxEnumProc callback, void* clientData) {
  return Ask<decltype(_enumResourcesInType)>(module, "_enumResourcesInType", type, callback,
                                             clientData);
}
