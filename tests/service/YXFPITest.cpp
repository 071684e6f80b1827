#include "service/YXFPI.h"

#include "host/Idle.h"
#include "host/Tables.h"
#include "support/PluginTest.h"

namespace {

using HandshakeTest = HostTest;

TEST_F(HandshakeTest, RefusesAnotherVersion) {
  PIHandshakeData data = {};
  EXPECT_FALSE(PIHandshake(0x10000, &data));
  EXPECT_EQ(data.initCallback, nullptr);
}

TEST_F(HandshakeTest, NeedsCoreTool) {
  host::Withhold("CoreTool");
  EXPECT_EQ(StartLinkedPlugin(), "the import step failed");
}

TEST_F(HandshakeTest, NeedsUnixPrivate) {
  host::Withhold("UnixPrivate");
  EXPECT_EQ(StartLinkedPlugin(), "the import step failed");
}

TEST_F(HandshakeTest, DoesWithoutTheUserInterfaceAndTheInfoTable) {
  host::Withhold("ZolvViewUserInterface");
  host::FailAllocation(1);
  EXPECT_EQ(StartLinkedPlugin(), std::nullopt);
  EXPECT_EQ(host::FindTable(YXF_INFO_TABLE_NAME, 0), nullptr);
  EXPECT_NE(host::FindTable(NETROVA_TABLE_NAME, 0), nullptr);
  EXPECT_EQ(host::IdleProcedureCount(), 1U);
}

}  // namespace
