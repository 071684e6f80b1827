/*
 * Connects a target's Fuzz to libFuzzer: the host and the plug-in start once, and after each input
 * no host block may be left and the frame depth must be zero.
 */
#include "fuzz/Fuzz.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "common/PIMain.h"
#include "host/Heap.h"
#include "host/Host.h"
#include "host/Plugins.h"

void ReportBroken(const char* property, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: does not hold: %s\n", file, line, property);
  std::abort();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const host::ProcessLifetime startUp;
  host::Start();
  // A null name makes dlopen return the program itself, which PIMain is linked into.
  if (const host::Failure failure = host::StartPlugin(dlopen(nullptr, RTLD_NOW), PIMain)) {
    host::Fatal(*failure);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz({reinterpret_cast<const char*>(data), size});
  REQUIRE(host::Leaks().empty());
  REQUIRE(host::FrameDepth() == 0);
  return 0;
}
