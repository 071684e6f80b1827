// The plug-in's start-up callbacks and its "Netrova" table.
#pragma once

#include "netrova/netrova.h"

// The kinds of path name that the file system makes. The init callback sets them.
extern ZSAtom Cstring_K;
extern ZSAtom YXFOpenData_K;

// Registers the server of the "Netrova" table. False when the host refuses it.
bool ExportNetrovaHFT();

// The table as other plug-ins see it, with any entries that they have replaced.
const NetrovaTable& Netrova();

// The idle procedure that the init callback registers. Transfers get their time elsewhere, from
// cycle providers, so it has nothing to do.
void imp_YXFIdleProc(void* clientData);
