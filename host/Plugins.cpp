/*
 * Takes a plug-in from its entry through set-up, handshake, export, import and init, stopping at
 * the first step that fails, and later shuts all of them down. Each stage supplies what the next
 * one calls: the entry gives the set-up procedure, set-up the handshake, and the handshake the
 * callbacks. The extension records and termination listeners are shared by both halves.
 */
#include "host/Plugins.h"

#include <dlfcn.h>

#include <list>
#include <vector>

#include "host/Atoms.h"
#include "host/Tables.h"
#include "zolvane/core.h"
#include "zolvane/view.h"

struct _t_ZSExtensionRec {
  PIHandshakeData handshake;
};

namespace host {
namespace {

struct Listener {
  ZVNotificationProc procedure;
  void* clientData;
};

// A list, because plug-ins are given the address of their record and later additions must not move
// it.
std::list<_t_ZSExtensionRec> gExtensions;
std::vector<Listener> gTerminationListeners;

// A step fails by answering false or by raising.
bool Succeeds(const std::function<ZSBool()>& step) {
  // Starts false, so a step that raises before answering cannot count as a success.
  ZSBool result = false;
  return Try([&] { result = step(); }) == kErrNone && result;
}

void RegisterNotification(ZVNotification notification, ZSExtension, ZVNotificationProc procedure,
                          void* clientData) {
  if (notification != ZVNotification::AppWillTerminate) Fatal("no such notification");
  gTerminationListeners.push_back({procedure, clientData});
}

}  // namespace

Failure LoadPlugin(const std::filesystem::path& module) {
  // RTLD_NOW makes an unresolved symbol fail here and not in a later call; RTLD_LOCAL keeps one
  // module's symbols from resolving another's.
  ZSModule handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* entry = handle != nullptr ? dlsym(handle, "main") : nullptr;
  if (entry == nullptr) return dlerror();
  return StartPlugin(handle, reinterpret_cast<PIMainProc>(entry));
}

Failure StartPlugin(ZSModule module, PIMainProc entry) {
  const PIHostData hostData = {module};
  uint32_t version = 0;
  PISetupProc setUp = nullptr;
  if (!entry(kHandshakeVersion, &version, &setUp, &hostData)) return "the entry refused";

  _t_ZSExtensionRec& extension = gExtensions.emplace_back();
  PISetupData setUpData = {version, &extension, FindTable("Core", 0), nullptr};
  if (!Succeeds([&] { return setUp(version, &setUpData); })) return "the set-up failed";

  PIHandshakeData& data = extension.handshake;
  data.handshakeVersion = version;
  data.applicationName = Atom("netrova-host");
  if (!Succeeds([&] { return setUpData.handshake(version, &data); })) return "the handshake failed";
  if (!Succeeds(data.exportCallback)) return "the export step failed";
  if (!Succeeds(data.importCallback)) return "the import step failed";
  if (!Succeeds(data.initCallback)) return "the init step failed";
  return std::nullopt;
}

void TerminatePlugins() {
  // The list is emptied first, so a listener that registers another does not disturb this loop.
  for (const Listener& listener : std::exchange(gTerminationListeners, {})) {
    CallPlugin([&] { listener.procedure(listener.clientData); });
  }
  for (const _t_ZSExtensionRec& extension : gExtensions) {
    if (extension.handshake.termCallback != nullptr) CallPlugin(extension.handshake.termCallback);
  }
  // Comes after the term callbacks, which may still call through the tables.
  DestroyServedTables();
  gExtensions.clear();
}

void ProvidePlugins() {
  // A callback needs no glue on this platform: it is the procedure itself.
  Provide(Core_NewCallback, [](ZSExtension extension, ZSProc procedure) {
    if (extension == nullptr) Fatal("a callback was made for no extension");
    return procedure;
  });
  // Nothing to free, since making a callback allocates nothing.
  Provide(Core_DestroyCallback, [](ZSProc) {});
  Provide(ZolvView_RegisterNotification, RegisterNotification);
}

}  // namespace host
