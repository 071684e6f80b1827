// netrova-host: the stand-in viewer with one small client in it.
#include <clocale>
#include <csignal>

#include "host/Folders.h"
#include "host/Host.h"
#include "host/Plugins.h"
#include "host/Tables.h"
#include "host/client/Tables.h"
#include "host/program/Fetch.h"
#include "host/program/Messages.h"
#include "host/program/PreferencesWindow.h"

namespace {

enum ExitStatus { kSuccess = 0, kFailure = 1, kBadUsage = 2 };

// The stand-in, running for as long as this lives.
struct Viewer {
  Viewer() { host::Start(); }
  ~Viewer() { host::Stop(); }
};

void StartNetrova() {
  // A `Failure` that holds a text gives the reason; an empty one means success.
  if (const host::Failure failure = host::LoadPlugin(host::ProgramFolder() / "netrova.so")) {
    throw std::runtime_error(*failure);
  }
  // The order matters: the plug-in serves its table once it is loaded, and `client` needs the
  // host's tables before it can look for it.
  client::ImportTables(host::FindTable("Core", 0));
  const NetrovaTable* netrova = client::FindNetrova();
  if (netrova == nullptr || netrova->Initialize() != 0) {
    throw std::runtime_error("the plug-in's network service did not start");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  std::signal(SIGPIPE, SIG_IGN);  // A closed pipe is then a write that fails, like any other.
  try {
    const program::Options options = program::ParseOptions(argc, argv);
    // Built after the options are parsed, so a usage error or --help never starts the host. Once
    // built, it stops the host on each way out of the block, before a handler below prints its
    // message.
    const Viewer viewer;
    StartNetrova();
    if (options.editsPreferences) {
      const host::Failure failure = program::EditPreferences();
      if (!failure) return kSuccess;
      program::Complain(*failure);
      return kFailure;
    }
    program::Fetch(options);
    return kSuccess;
  } catch (const program::UsageError& error) {
    // `UsageError` is itself a `std::exception`, so this handler must precede the general one.
    program::Complain(std::string(error.what()) + " (see --help)");
    return kBadUsage;
  } catch (const std::bad_alloc&) {
    program::Complain("out of memory");
  } catch (const std::exception& error) {
    program::Complain(error.what());
  }
  return kFailure;
}
