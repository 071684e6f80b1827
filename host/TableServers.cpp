/*
 * Lets plug-ins serve function tables of their own. A plug-in registers a server under a name;
 * `AskTableServer` calls its provide procedure, which can make a table with `NewFunctionTable` and
 * fill it with `ReplaceTableEntry`. Handles are plain addresses into `gServers` and
 * `gServedTables`, containers that do not move their elements when others are added.
 */
#include <algorithm>
#include <list>
#include <map>
#include <vector>

#include "host/Heap.h"
#include "host/Tables.h"
#include "zolvane/support.h"

struct _t_HFTServerRec {
  HFTProvideProc provide;
  HFTDestroyProc destroy;
  void* data;
};

namespace host {
namespace {

std::map<std::string, _t_HFTServerRec> gServers;
std::list<std::vector<ZSProc>> gServedTables;

// A table is known by the address of its first slot, which is the `HFT` that the plug-in holds.
auto FindServedTable(HFT table) {
  const auto found =
      std::ranges::find_if(gServedTables, [&](const auto& slots) { return slots.data() == table; });
  if (found == gServedTables.end()) Fatal("a plug-in used a table that it did not make");
  return found;
}

HFTServer NewTableServer(const char* name, HFTProvideProc provide, HFTDestroyProc destroy,
                         void* data) {
  if (!MayAllocate()) return nullptr;
  const auto [server, isNew] = gServers.insert({name, {provide, destroy, data}});
  // A name that is taken answers null, and the first server keeps it.
  return isNew ? &server->second : nullptr;
}

HFT NewFunctionTable(HFTServer, int32_t entryCount) {
  if (!MayAllocate()) return nullptr;
  // The extra slot makes room for selectors that count from 1: a table of 3 entries has slots 0 to
  // 3. All start as null.
  return gServedTables.emplace_back(entryCount + 1).data();
}

void ReplaceTableEntry(HFT table, int32_t selector, ZSProc callback, uint32_t) {
  FindServedTable(table)->at(selector) = callback;
}

void DestroyFunctionTable(HFT table) {
  if (table != nullptr) gServedTables.erase(FindServedTable(table));
}

}  // namespace

HFT AskTableServer(const std::string& name, uint32_t version) {
  const auto found = gServers.find(name);
  if (found == gServers.end()) return nullptr;
  HFTServer server = &found->second;
  HFT table = nullptr;
  // Nothing is remembered between requests, so the provide procedure runs for each one.
  CallPlugin([&] { table = server->provide(server, version, server->data); });
  return table;
}

void DestroyServedTables() {
  // Servers stay registered, and each is called whether or not it has made a table.
  for (auto& named : gServers) {
    HFTServer server = &named.second;
    CallPlugin([&] { server->destroy(server, server->data); });
  }
}

void ProvideTableServers() {
  Provide(ZolvSupport_NewTableServer, NewTableServer);
  Provide(ZolvSupport_NewFunctionTable, NewFunctionTable);
  Provide(ZolvSupport_ReplaceTableEntry, ReplaceTableEntry);
  Provide(ZolvSupport_DestroyFunctionTable, DestroyFunctionTable);
}

}  // namespace host
