#include "support/HostTest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/Host.h"

namespace {

constexpr const char* kForeignSettings[] = {
    "http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy",        "ALL_PROXY",
    "no_proxy",   "NO_PROXY",    "ZOLV_LANG",   "ZOLV_INSTALL_DIR", "DISPLAY"};

std::filesystem::path MakeTemporaryFolder() {
  std::string name = std::filesystem::temp_directory_path() / "netrova-test-XXXXXX";
  if (mkdtemp(name.data()) == nullptr) host::Fatal("cannot make a temporary folder");
  return name;
}

}  // namespace

HostTest::HostTest() : folder(MakeTemporaryFolder()) {
  static bool started = false;
  if (std::exchange(started, true)) host::Fatal("each test needs its own process: use ctest");

  for (const char* name : kForeignSettings) unsetenv(name);
  setenv("XDG_CONFIG_HOME", folder.c_str(), true);
  setenv("TMPDIR", folder.c_str(), true);
  host::Start();
}

HostTest::~HostTest() {
  host::FailAllocation(0);
  host::Stop();
  EXPECT_EQ(host::Leaks(), "");
  EXPECT_EQ(host::FrameDepth(), 0U);
  std::filesystem::remove_all(folder);
}

std::filesystem::path HostTest::WriteFile(const std::filesystem::path& name,
                                          std::string_view bytes) const {
  std::filesystem::path path = folder / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return std::move(bytes).str();
}
