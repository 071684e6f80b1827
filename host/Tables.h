// The stand-in's function tables and suites, and the tables that plug-ins serve.
#pragma once

#include <string>
#include <utility>

#include "host/Frames.h"
#include "zolvane/entry.h"

namespace host {

// Serves a table or suite to requests for `version` or an older one. Offering it again changes its
// version.
void Offer(const std::string& name, uint32_t version);
void Withhold(const std::string& name);

// The stand-in's or a plug-in's table; null when nobody serves it at that version.
HFT FindTable(const std::string& name, uint32_t version);

// How often a suite was acquired, less how often it was released.
int SuiteReferences(const std::string& name);

// Has every plug-in's server destroy its table. A later request builds it again.
void DestroyServedTables();

void FillSlot(const std::string& table, int selector, ZSProc procedure);

// What stands in an entry's slot: it calls the implementation and raises what that throws.
template <typename Entry, typename Procedure = typename Entry::Procedure>
struct Slot;

template <typename Entry, typename Result, typename... Arguments>
struct Slot<Entry, Result (*)(Arguments...)> {
  static inline Result (*implementation)(Arguments...);

  static Result Call(Arguments... arguments) {
    ZSErrorCode error = kErrNone;
    try {
      return implementation(arguments...);
    } catch (const Raised& raised) {
      error = raised.error;
    }
    JumpToInnermostFrame(error);
  }
};

template <typename Entry>
void Provide(Entry, typename Entry::Procedure implementation) {
  Slot<Entry>::implementation = implementation;
  FillSlot(Entry::kTable, Entry::kSelector, reinterpret_cast<ZSProc>(Slot<Entry>::Call));
}

// Gives a provided entry another implementation, and answers the one that it had.
template <typename Entry>
typename Entry::Procedure Replace(Entry, typename Entry::Procedure implementation) {
  return std::exchange(Slot<Entry>::implementation, implementation);
}

void ProvideTables();
void ProvideTableServers();

// The answer of the plug-in that serves `name`; null when none does.
HFT AskTableServer(const std::string& name, uint32_t version);

}  // namespace host
