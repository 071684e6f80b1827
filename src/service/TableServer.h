// Serves one of the plug-in's function tables to other plug-ins.
#pragma once

#include <array>
#include <bit>
#include <span>

#include "zolvane/support.h"

// A record of typed procedure pointers as the array, indexed by selector, that the host knows.
template <typename Table>
auto ProceduresOf(const Table& table) {
  return std::bit_cast<std::array<ZSProc, sizeof(Table) / sizeof(ZSProc)>>(table);
}

// False when the host refuses the server.
bool RegisterTableServer(const char* name, HFTProvideProc provide, HFTDestroyProc destroy);

// A host table of callbacks to `procedures`, whose entry 0 is not used. Null when the host cannot
// make it.
HFT NewExportedTable(HFTServer server, std::span<const ZSProc> procedures);
