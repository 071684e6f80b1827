#include <glib.h>

#include <cstring>

#include "common/Guard.h"
#include "common/HostOwners.h"
#include "common/mdUtils.h"
#include "common/miUtils.h"
#include "zolvane/resfetch.h"

namespace {

// Null for a name of no known type.
const char* ResourceType(const char* name) {
  const char* suffix = std::strrchr(name, '.');
  if (suffix == nullptr) return nullptr;
  if (g_ascii_strcasecmp(suffix, ".png") == 0) return "PNGI";
  if (g_ascii_strcasecmp(suffix, ".bundle") == 0) return "BNDL";
  return nullptr;
}

int32_t ResourceId(const char* name) {
  GString* string = g_string_new(name);
  const guint hash = g_string_hash(string);
  g_string_free(string, true);
  return static_cast<int32_t>(hash);
}

RsxResource FindResource(const char* name) {
  const char* type = ResourceType(name);
  if (type == nullptr) return nullptr;
  return RsxFindResource(mdGetLocaleDependentResourceHandle(), ResourceId(name), type, nullptr);
}

// What an icon's stream owns. It lives on the host heap.
struct IconData {
  HostString name;
  HostString bytes = nullptr;
  uint32_t size = 0;
  HostStream stream = nullptr;  // Over the bytes, from the first read on.
};

int32_t FileIconStmReadProc(char* buffer, int32_t count, void* data) {
  IconData& icon = *static_cast<IconData*>(data);
  if (icon.stream == nullptr) {
    icon.bytes.reset(mdGetDataFromName(icon.name.get(), &icon.size));
    if (icon.bytes == nullptr) return 0;
    icon.stream.reset(ZolvSupport_OpenMemoryReadStream(icon.bytes.get(), icon.size));
  }
  return ZolvSupport_ReadStream(buffer, 1, count, icon.stream.get());
}

void FileIconStmDestroyProc(void* data) {
  std::destroy_at(static_cast<IconData*>(data));
  ZolvSupport_FreeMemory(data);
}

constexpr ZSProcStmHandler gFileIconStmHandler = {
    sizeof(ZSProcStmHandler), FileIconStmReadProc, FileIconStmDestroyProc, {}};

}  // namespace

char* mdGetDataFromName(const char* name, uint32_t* size) {
  RsxResource resource = FindResource(name);
  if (resource == nullptr) return nullptr;
  ZSModule module = mdGetLocaleDependentResourceHandle();
  *size = RsxSizeofResource(module, resource);
  const void* bytes = RsxLoadResource(module, resource);
  return bytes != nullptr ? static_cast<char*>(miCopyMem(bytes, *size)) : nullptr;
}

ZSStm mdGetIconDataFromName(const char* name) {
  if (FindResource(name) == nullptr) return nullptr;
  void* block = ZolvSupport_AllocateMemory(sizeof(IconData));
  if (block == nullptr) return nullptr;

  auto* icon = new (block) IconData{HostString(miCopyStrImpl(name))};
  ZSStm stream = nullptr;
  if (icon->name != nullptr) {
    IgnoringErrors([&] { stream = ZolvSupport_OpenProcReadStream(&gFileIconStmHandler, icon); });
  }
  if (stream == nullptr) FileIconStmDestroyProc(icon);
  return stream;
}
