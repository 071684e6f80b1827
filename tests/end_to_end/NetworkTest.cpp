/*
 * Sets up the started service for each test, gives the tests ways to open, send and read files,
 * and checks on teardown that nothing is left behind. The constructor records how many descriptors
 * the main loop polls, and the destructor compares against that count. The fixture's reading mode
 * decides both which cycles a path carries and whether a read is synchronous or runs in the main
 * loop.
 */
#include "end_to_end/NetworkTest.h"

#include "host/Preferences.h"

namespace {

int DescriptorsInMainLoop() {
  g_main_context_acquire(nullptr);
  gint timeout = 0;
  // With no array to fill, the query only returns how many descriptors it would need. G_MAXINT
  // lets sources of every priority count, and the query needs the context acquired first.
  const int count = g_main_context_query(g_main_context_default(), G_MAXINT, &timeout, nullptr, 0);
  g_main_context_release(nullptr);
  return count;
}

// The first read gives the service's cycle provider a list, which it keeps. This one is dropped
// before its transfer starts.
void MakeRegistryOfCycles() {
  char byte[1];
  client::AsyncRead read;
  EXPECT_EQ(read.Start(client::File(client::MakePathName("http://localhost/")), byte), kErrNone);
  host::Tick();
}

}  // namespace

void PrintTo(const Outcome& outcome, std::ostream* out) {
  constexpr size_t kShown = 60;
  *out << "status " << outcome.status << ", " << outcome.body.size() << " bytes "
       << testing::PrintToString(outcome.body.substr(0, kShown)) << ", error 0x" << std::hex
       << outcome.error << std::dec;
}

void PrintTo(Reading reading, std::ostream* out) {
  // Indexed by the enumerator's value, so the order must match Reading.
  constexpr const char* kNames[] = {"Sync", "Async", "AsyncOncePerPeriod", "AsyncOnOwnCycles"};
  *out << kNames[static_cast<int>(reading)];
}

NetworkTest::NetworkTest(Reading reading) : reading(reading) {
  if (reading == Reading::AsyncOncePerPeriod) host::CallIdleOnlyOncePerPeriod();
  const host::ProcessLifetime service;
  EXPECT_EQ(netrova->Initialize(), 0);
  // Must precede the count below, so that what the provider keeps belongs to the baseline and not
  // to a test.
  MakeRegistryOfCycles();
  descriptorsAtStart = DescriptorsInMainLoop();
}

NetworkTest::~NetworkTest() {
  // Files local to a test body are already destroyed here, while the fixture's server still
  // exists.
  EXPECT_EQ(DescriptorsInMainLoop(), descriptorsAtStart);
  host::Tick();
  EXPECT_FALSE(UsesIdleTime());
  EXPECT_EQ(ownCycles.registrations, 0);
  netrova->ClearAllAuthentication(0);
}

ZSPathName NetworkTest::PathOf(const std::string& url, const char* verb) {
  const host::ProcessLifetime pathName;
  HFTCycleProvider* cycles = reading == Reading::AsyncOnOwnCycles ? ownCycles.Table() : nullptr;
  // The structure is needed only to carry a verb or the fixture's own cycles.
  if (verb == nullptr && cycles == nullptr) return client::MakePathName(url.c_str());
  return client::MakePathName({sizeof(YXFOpenData), url.c_str(), verb, cycles});
}

client::File NetworkTest::Open(const std::string& url, const char* verb) {
  client::File file(PathOf(url, verb));
  EXPECT_EQ(file.OpenError(), kErrNone) << url;
  return file;
}

client::File NetworkTest::OpenToSend(const std::string& url, const char* verb,
                                     std::string_view body) {
  client::File file(PathOf(url, verb), kReadWrite);
  // Two writes make the body arrive in pieces: 5 bytes go as 2 and then 3.
  const size_t half = body.size() / 2;
  EXPECT_EQ(file.Write(body.substr(0, half)), kErrNone);
  EXPECT_EQ(file.Write(body.substr(half)), kErrNone);
  return file;
}

client::ReadResult NetworkTest::Read(const client::File& file, std::span<char> buffer) const {
  return reading == Reading::Sync ? file.Read(buffer) : file.ReadInMainLoop(buffer);
}

Outcome NetworkTest::ReadAll(const client::File& file, size_t chunkSize) const {
  std::string body;
  std::string chunk(chunkSize, 0);
  while (true) {
    const auto [bytes, error] = Read(file, chunk);
    body.append(chunk, 0, bytes);
    // A short read marks the end. A 2 MiB body in 1 MiB chunks therefore takes three reads, the
    // last giving 0 bytes. A chunkSize of 0 would loop forever.
    if (bytes < chunkSize) return {file.Status(), std::move(body), error};
  }
}

Outcome NetworkTest::Fetch(const std::string& url, const char* verb) {
  return ReadAll(Open(url, verb));
}

const peers::Apache& NetworkTest::Apache() {
  // setenv copies the string, so the folder's name need not outlive this call.
  if (!apache) setenv("ZOLV_INSTALL_DIR", apache.emplace().TrustingFolder().c_str(), true);
  return *apache;
}

void NetworkTest::UseProxy(uint16_t port) {
  host::SetPreferenceString("UnixYXFPreferences", "ProxyName", "127.0.0.1");
  host::SetPreferenceInt("UnixYXFPreferences", "ProxyPort", port);
  host::SetPreferenceInt("UnixYXFPreferences", "IsDirectConnection", 0);
}

int NetworkTest::RunFor(std::chrono::milliseconds duration) {
  int turns = 0;
  // The condition counts its own evaluations and stays false, so the duration alone ends the run.
  host::RunUntil([&] { return ++turns < 0; }, duration);
  return turns;
}

// Sixty idle calls a second make some 30 turns in this time, and a spinning watch makes thousands.
bool NetworkTest::MainLoopRests() { return RunFor(200ms) < 100; }
