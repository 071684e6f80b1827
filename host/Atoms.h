// Atoms, which stand for strings until the process ends.
#pragma once

#include <string>

#include "zolvane/types.h"

namespace host {

ZSAtom Atom(const std::string& string);

// Empty for an atom that stands for nothing.
const char* AtomString(ZSAtom atom);

void ProvideAtoms();

}  // namespace host
