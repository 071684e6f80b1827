/*
 * Numbers strings by their place in one process-wide deque. Atom searches it from the front, so
 * equal strings share an atom, and AtomString indexes it directly.
 */
#include "host/Atoms.h"

#include <algorithm>
#include <deque>

#include "host/Tables.h"
#include "zolvane/core.h"

namespace host {
namespace {

// Indexed by atom. A deque never moves its strings.
std::deque<std::string> gStrings;

}  // namespace

ZSAtom Atom(const std::string& string) {
  const auto index = std::ranges::find(gStrings, string) - gStrings.begin();
  // Checked before the string is added, so that none is stored under the null atom.
  if (index == kZSAtomNull) throw Raised{kErrNoMemory};
  if (index == std::ssize(gStrings)) gStrings.push_back(string);
  return static_cast<ZSAtom>(index);
}

const char* AtomString(ZSAtom atom) { return atom < gStrings.size() ? gStrings[atom].c_str() : ""; }

void ProvideAtoms() {
  Provide(Core_AtomFromString, [](const char* string) { return Atom(string); });
  Provide(Core_AtomToString, AtomString);
}

}  // namespace host
