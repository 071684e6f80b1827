/*
 * Calls YXFInitialize before each test body; a result other than 0 fails the test without stopping
 * it.
 */
#pragma once

#include "service/YxfUnixState.h"
#include "support/PluginTest.h"

inline int32_t StartService() {
  const host::ProcessLifetime service;
  return YXFInitialize(YieldProc);
}

// The service is running.
class ServiceTest : public PluginTest {
 protected:
  ServiceTest() { EXPECT_EQ(StartService(), 0); }
};
