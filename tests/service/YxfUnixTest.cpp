#include "service/YxfUnix.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "ServiceTest.h"
#include "service/YXFPI.h"
#include "service/YxfFileSysUnix.h"
#include "service/YxfHFT.h"
#include "service/YxfUnixFiles.h"
#include "support/Faults.h"

namespace {

using StartUpTest = PluginTest;

TEST_F(StartUpTest, StartsOnceAndMakesAnEmptyCookieFile) {
  EXPECT_EQ(AddClient(nullptr, nullptr, 0), kYXFNoClient);
  EXPECT_EQ(imp_YXFSetBasicAuthentication("h", "r", "u", "p"), kYXFFailed);

  ASSERT_EQ(StartService(), 0);
  const _t_YXFServiceState* state = g_pYXF;
  EXPECT_EQ(StartService(), 0);
  EXPECT_EQ(YXFInitialize(nullptr), -1);
  EXPECT_EQ(g_pYXF, state);
  EXPECT_EQ(state->initCount, 2U);
  ASSERT_TRUE(state->cookieFile);
  ASSERT_EQ(state->cookieFile->Path(), folder / "netrova-host/cookies.txt");
  EXPECT_EQ(std::filesystem::file_size(state->cookieFile->Path()), 0U);
}

TEST_F(StartUpTest, RunsWithoutACookieFileThatCannotBeMade) {
  WriteFile("netrova-host", "a file where the folder should be");
  ASSERT_EQ(StartService(), 0);
  EXPECT_FALSE(g_pYXF->cookieFile);
}

TEST_F(StartUpTest, FailsUntilItHasACycleProvider) {
  {
    const Raising fault(Core_NewCallback, kErrGeneral);
    EXPECT_EQ(StartService(), -1);
    EXPECT_EQ(StartService(), -1);
  }
  EXPECT_EQ(StartService(), 0);
}

TEST_F(ServiceTest, YieldingEndsThoughEventsDoNot) {
  int events = 0;
  const guint source =
      g_idle_add([](gpointer count) -> gboolean { return ++*static_cast<int*>(count); }, &events);
  YXFYield(&events);
  g_source_remove(source);
  EXPECT_GT(events, 0);
  EXPECT_LE(events, 500);
}

ZSErrorCode OpenUnreachable(ZSFile* file) {
  ZSFileSys fileSys = mdGetYxfZSFileSys();
  ZSPathName path = ZolvSupport_CreatePathName(fileSys, Cstring_K, "http://127.0.0.1:1/", nullptr);
  return ZolvSupport_OpenFile(fileSys, path, kZSFileRead, file);
}

TEST_F(ServiceTest, AnOpenFailsWithTheErrorOfTheApplicationFolder) {
  const Raising fault(ZolvSupport_PathToPlatformForm, kErrFileNoPath);
  ZSFile file = nullptr;
  EXPECT_EQ(OpenUnreachable(&file), kErrFileNoPath);
  EXPECT_TRUE(g_pYXF->fileHandles.empty());
}

TEST_F(ServiceTest, ShuttingSimpleReadsDownClosesTheFilesThatWait) {
  ZSFile waiting = nullptr;
  ZSFile idle = nullptr;
  ASSERT_EQ(OpenUnreachable(&waiting), kErrNone);
  ASSERT_EQ(OpenUnreachable(&idle), kErrNone);
  char byte = 0;
  const host::ProcessLifetime cycleRegistry;
  YXFDumbZSSFileReadA(
      waiting, &byte, 0, 1, [](auto...) { ADD_FAILURE(); }, nullptr);
  YXFDumbZSSFileShutdown();
  EXPECT_EQ(g_pYXF->fileHandles.size(), 1U);
  ZolvSupport_CloseFile(idle);
  EXPECT_TRUE(g_pYXF->fileHandles.empty());
}

TEST_F(ServiceTest, APathNameKeepsItsUrlAndEscapesItsSpacesWhenOpened) {
  ZSFileSys fileSys = mdGetYxfZSFileSys();
  EXPECT_STREQ(Core_AtomToString(fileSys->getFileSysName()), "YXF_FileSystem");
  EXPECT_EQ(fileSys->createPathName(Cstring_K, "http://"), nullptr);
  EXPECT_EQ(Guarded([&] { fileSys->createPathName(Core_AtomFromString("DIPath"), "/a"); }),
            kErrBadArgument);

  ZSPathName path = fileSys->createPathName(Cstring_K, "HTTP://H:80/a/../b c%");
  EXPECT_EQ(Take(fileSys->urlFromPath(path)), "http://h/b c%");
  ZSFileSysHandle file = &path;
  EXPECT_EQ(fileSys->open(path, 0, &file), kErrNone);
  EXPECT_EQ(file, nullptr);
  ASSERT_EQ(fileSys->open(path, kZSFileRead, &file), kErrNone);
  EXPECT_EQ(Take(fileSys->urlFromPath(path)), "http://h/b%20c%");
  fileSys->close(file);
  EXPECT_EQ(g_pYXF->openCount, 2U);
}

TEST_F(ServiceTest, AUrlHasNoPositionSizeNameOrVolume) {
  const ZSFileSysRec& record = *mdGetYxfZSFileSys();
  ZSPathName path = record.createPathName(Cstring_K, "http://h/");
  uint32_t position = 7;
  uint32_t size = 7;
  char name[] = "kept";
  for (const ZSErrorCode answer :
       {record.flush({}), record.setPos({}, 1), record.getPos({}, &position), record.setEOF({}, 1),
        record.getEOF({}, &size), record.remove(path), record.rename({}, path, path),
        record.getName(path, name, sizeof(name)), record.flushVolume(path),
        record.mReadRequest({}, nullptr, 0)}) {
    EXPECT_EQ(answer, kErrNone);
  }
  EXPECT_EQ(position, 7U);
  EXPECT_EQ(size, 0U);
  EXPECT_STREQ(name, "kept");
  record.clearOutstandingMReads({});
  EXPECT_EQ(record.getStatus({}), 0U);
  EXPECT_TRUE(record.isSameFile({}, path, nullptr));
  EXPECT_EQ(record.getTempPathName(path), path);
  EXPECT_EQ(record.pathFromDIPath("/a", path), path);
  EXPECT_EQ(record.diPathFromPath(path, nullptr), nullptr);
  EXPECT_EQ(record.acquireFileSysPath(path, nullptr), nullptr);
  EXPECT_EQ(record.getStorageFreeSpace(path), UINT32_MAX);
  EXPECT_EQ(record.writeAsync(nullptr), kErrFileGeneral);
}

TEST(ConnectedStateTest, IsTheBestOfEveryInterfaceButLoopback) {
  sockaddr address = {};
  address.sa_family = AF_INET;
  ifaddrs interfaces[8] = {};
  for (ifaddrs& each : interfaces) {
    each.ifa_next = &each == &interfaces[7] ? nullptr : &each + 1;
    each.ifa_addr = &address;
    each.ifa_flags = IFF_UP | IFF_LOOPBACK;
  }
  EXPECT_EQ(ConnectedStateOf(interfaces), kYXFNoInterface);
  interfaces[6].ifa_flags = 0;
  EXPECT_EQ(ConnectedStateOf(interfaces), kYXFInterfacesDown);
  interfaces[7].ifa_flags = IFF_UP;
  EXPECT_EQ(ConnectedStateOf(interfaces), kYXFInterfaceUp);

  ifaddrs* real = nullptr;
  ASSERT_EQ(getifaddrs(&real), 0);
  EXPECT_EQ(GetConnectedState(), ConnectedStateOf(real));
  freeifaddrs(real);
}

}  // namespace
