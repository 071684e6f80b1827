// The fixture under every test that needs a host.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "host/Heap.h"

// Starts the stand-in, with a fresh folder for its user's files and temporary files, and without
// the proxy and language settings of the environment. Afterwards it ends the plug-ins, and fails
// the test if anything that the host handed out was not given back. Whatever may live until the
// process ends is made inside a `host::ProcessLifetime`.
class HostTest : public testing::Test {
 protected:
  HostTest();
  ~HostTest() override;

  // Writes a file in the test's folder, and answers its path.
  std::filesystem::path WriteFile(const std::filesystem::path& name, std::string_view bytes) const;

  const std::filesystem::path folder;
};

std::string ReadFile(const std::filesystem::path& path);
