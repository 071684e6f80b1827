// The fixture of the end-to-end tests, which load the built module and meet it only through
// include/, as another plug-in would.
#pragma once

#include "host/Folders.h"
#include "host/Plugins.h"
#include "host/Tables.h"
#include "host/client/Tables.h"
#include "support/HostTest.h"

class ModuleTest : public HostTest {
 protected:
  ModuleTest() {
    const host::ProcessLifetime startUp;
    if (const host::Failure failure = host::LoadPlugin(host::ProgramFolder() / "netrova.so")) {
      host::Fatal(*failure);
    }
    client::ImportTables(host::FindTable("Core", 0));
    netrova = client::FindNetrova();
  }

  const NetrovaTable* netrova;
};
