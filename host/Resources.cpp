/*
 * Keeps one plug-in record, whose `access` is the module that resources are read from, and answers
 * the plug-in's calls about it. Lookups by plug-in reference pass through `AccessOf` to
 * `ResourceOf` or `TextOf`, which ask libResFetch afresh, so a new access counts from the next
 * lookup on. Strings that are added by key stay in `gAddedStrings`, apart from any module, and
 * outlive a change of access.
 */
#include "host/Resources.h"

#include <vector>

#include "host/Heap.h"
#include "host/StringTables.h"
#include "host/Tables.h"
#include "host/Texts.h"
#include "zolvane/access.h"
#include "zolvane/resfetch.h"
#include "zolvane/userinterface.h"

struct _t_QKPluginRec {
  ZSModule access = nullptr;
};

namespace host {
namespace {

_t_QKPluginRec gPlugin;
StringTable gAddedStrings;

// Answers a reference to the field itself, so that SetResourceAccess can assign through it.
ZSModule& AccessOf(QKPluginRef plugin) {
  if (plugin != &gPlugin) Fatal("no such plug-in reference");
  return plugin->access;
}

std::optional<std::string_view> ResourceOf(ZSModule module, const char* type, int32_t id,
                                           const char* name = nullptr) {
  RsxResource resource = RsxFindResource(module, id, type, name);
  if (resource == nullptr) return std::nullopt;
  const auto* bytes = static_cast<const char*>(RsxLoadResource(module, resource));
  if (bytes == nullptr) return std::nullopt;
  // The view borrows the bytes that libResFetch loaded; nothing is copied here.
  return std::string_view(bytes, RsxSizeofResource(module, resource));
}

std::vector<int32_t> ResourceIds(ZSModule module, const char* type) {
  std::vector<int32_t> ids;
  // A plain function pointer cannot capture, so the vector travels through `data`.
  const RsxEnumProc collect = [](ZSModule, const char*, int32_t id, void* data) {
    static_cast<std::vector<int32_t>*>(data)->push_back(id);
    return 1;
  };
  RsxEnumResources(module, type, collect, &ids);
  return ids;
}

std::optional<std::u16string> TextOf(ZSModule module, std::string_view key) {
  StringTable strings = gAddedStrings;
  for (const int32_t id : ResourceIds(module, kRsxStringTable)) {
    // `merge` keeps the keys that are already there: an added string wins over the module's, and
    // an earlier table over a later one. A table that cannot be loaded is parsed as no bytes,
    // which raises `kErrGeneral`.
    strings.merge(ParseStringTable(ResourceOf(module, kRsxStringTable, id).value_or("")));
  }
  const auto found = strings.find(key);
  if (found == strings.end()) return std::nullopt;
  return found->second;
}

// A key that is not found leaves the text as it was.
void LoadStringTableEntry(ZSModule access, const char* key, ZSText text) {
  if (auto units = TextOf(access, key)) Live(text).units = std::move(*units);
}

}  // namespace

QKPluginRef PluginRef() { return &gPlugin; }

std::optional<std::string_view> FindResource(QKPluginRef plugin, const char* type, int32_t id,
                                             const char* name) {
  return ResourceOf(AccessOf(plugin), type, id, name);
}

std::optional<std::u16string> FindText(QKPluginRef plugin, std::string_view key) {
  return TextOf(AccessOf(plugin), key);
}

void ProvideResources() {
  Provide(ZolvViewQuenlark_GetPluginRef, PluginRef);
  Provide(ZolvViewQuenlark_GetResourceAccess,
          [](QKPluginRef plugin, ZSModule* access) { *access = AccessOf(plugin); });
  Provide(ZolvViewQuenlark_SetResourceAccess,
          [](QKPluginRef plugin, ZSModule access) { AccessOf(plugin) = access; });

  Offer(QKAccessTable::kName, kQKAccessSuiteVersion);
  Provide(QKAccess_GetPluginAccess, [](QKPluginRef plugin) { return AccessOf(plugin); });

  Provide(ZolvViewUserInterface_LoadStringTableEntry, LoadStringTableEntry);
  Provide(ZolvViewUserInterface_AddStringTableEntry,
          [](const char* key, ZSConstText text) { gAddedStrings[key] = Live(text).units; });
}

}  // namespace host
