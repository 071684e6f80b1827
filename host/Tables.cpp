/*
 * Holds the host's own function tables by name, each with its slots, the version it is offered at
 * and a count of suite references. `FillSlot` puts procedures in and `FindTable` hands out the
 * address of the slots, passing names that are not in `gTables` on to the plug-ins' servers.
 * Filling and offering are separate steps and may come in either order, as either one creates the
 * table. Since map nodes do not move and no table is erased, an address that was handed out stays
 * good, even after `Withhold`.
 */
#include "host/Tables.h"

#include <array>
#include <map>
#include <optional>

#include "host/Atoms.h"
#include "zolvane/core.h"
#include "zolvane/coretool.h"
#include "zolvane/quenlark.h"
#include "zolvane/support.h"

namespace host {
namespace {

constexpr uint32_t kViewerVersion = 0x70000;
constexpr uint32_t kPrivateVersion = 0x80070005;

constexpr const char* kViewerTables[] = {"Core",
                                         "ZolvSupport",
                                         "Qob",
                                         "PDModel",
                                         "PDFEditWrite",
                                         "PDFEditRead",
                                         "PDSysFont",
                                         "PagePDEContent",
                                         "ZolvView",
                                         "PDSWrite",
                                         "PDSRead",
                                         "ZSExtra",
                                         "ZolvViewQuenlark",
                                         "ZolvViewUserInterface",
                                         "UnixPrivate",
                                         "ZolvScriptInterface",
                                         SuiteBrokerTable::kName};
constexpr const char* kPrivateTables[] = {"Unix", "CoreTool"};

constexpr size_t kSlotCount = 128;

// One function for each selector, so that the message can name the slot that was called.
template <size_t selector>
void EmptySlot() {
  Fatal("a call went through the empty slot " + std::to_string(selector) + " of a table");
}

// Every new table starts as a copy of this array, and `FillSlot` compares with it to tell whether
// a slot is still free.
constexpr auto kEmptySlots = []<size_t... selectors>(std::index_sequence<selectors...>) {
  return std::array<ZSProc, kSlotCount>{EmptySlot<selectors>...};
}
(std::make_index_sequence<kSlotCount>());

struct Table {
  std::array<ZSProc, kSlotCount> slots = kEmptySlots;
  std::optional<uint32_t> version;  // None while it is not offered.
  int references = 0;
};

std::map<std::string, Table> gTables;

HFT GetFunctionTable(ZSAtom name, uint32_t version) { return FindTable(AtomString(name), version); }

uint32_t GetFunctionTableVersion(HFT procedures) {
  for (const auto& [name, table] : gTables) {
    // Finds the table by its address. One that is withheld, or that a plug-in made, gives
    // `kUnknownTableVersion`.
    if (table.slots.data() == procedures) return table.version.value_or(kUnknownTableVersion);
  }
  return kUnknownTableVersion;
}

ZSErrorCode AcquireSuite(const char* name, uint32_t version, HFT* suite) {
  *suite = FindTable(name, version);
  if (*suite == nullptr) return kErrGeneral;
  // Counted only on success, so a refused request needs no release.
  ++gTables[name].references;
  return kErrNone;
}

void ReleaseSuite(const char* name, uint32_t) {
  // The count belongs to the name alone: versions are not told apart, and one release too many is
  // fatal.
  if (--gTables[name].references < 0) Fatal(std::string(name) + " was released but not held");
}

}  // namespace

void Offer(const std::string& name, uint32_t version) { gTables[name].version = version; }

void Withhold(const std::string& name) { gTables[name].version.reset(); }

HFT FindTable(const std::string& name, uint32_t version) {
  const auto found = gTables.find(name);
  if (found == gTables.end()) return AskTableServer(name, version);
  // An empty optional compares less than any number, so a withheld table is refused at every
  // version, even 0. A table offered at 0x70000 serves a request for 0x60000 but not one for
  // 0x70001.
  return found->second.version >= version ? found->second.slots.data() : nullptr;
}

int SuiteReferences(const std::string& name) { return gTables[name].references; }

void FillSlot(const std::string& table, int selector, ZSProc procedure) {
  // `at` checks the range before `kEmptySlots` is indexed with the same selector.
  ZSProc& slot = gTables[table].slots.at(selector);
  if (slot != kEmptySlots[selector]) {
    // Providing an entry twice ends here too; `Replace` is the way to change an implementation, as
    // it leaves the slot alone.
    Fatal("two entries of " + table + " have the selector " + std::to_string(selector));
  }
  slot = procedure;
}

void ProvideTables() {
  for (const char* name : kViewerTables) Offer(name, kViewerVersion);
  for (const char* name : kPrivateTables) Offer(name, kPrivateVersion);

  Provide(Core_GetFunctionTable, GetFunctionTable);
  Provide(CoreTool_GetFunctionTable, GetFunctionTable);
  Provide(ZolvSupport_GetFunctionTableVersion, GetFunctionTableVersion);
  // Version 0 accepts whatever version the table is offered at.
  Provide(ZolvViewQuenlark_GetSuiteBroker, [] { return FindTable(SuiteBrokerTable::kName, 0); });
  Provide(SuiteBroker_AcquireSuite, AcquireSuite);
  Provide(SuiteBroker_ReleaseSuite, ReleaseSuite);
}

}  // namespace host
