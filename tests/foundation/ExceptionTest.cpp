/*
 * Checks how errors cross between the host's error codes and the exceptions, in both directions,
 * and how chained exceptions are cloned, thrown and freed. `Chain` builds a three-link example
 * whose two causes live in `allocator`, so live blocks tell which links are still owned.
 */
#include "foundation/velkzolvutils.h"
#include "support/PluginTest.h"
#include "support/TestAllocator.h"

namespace {

using StreamTypes::StreamErrorCode;
using StreamTypes::VELKStreamErrorException;

class ExceptionTest : public PluginTest {
 protected:
  // A host error, caused by a stream error, caused by a malformed URL.
  VELKZolvException Chain() {
    const VELKStreamErrorException cause(StreamErrorCode::Busy,
                                         VELKInvalidURLException().Clone(&allocator));
    return VELKZolvException(kErrBadArgument, cause.Clone(&allocator));
  }

  TestAllocator allocator;
};

TEST_F(ExceptionTest, AHostErrorBecomesItsExceptionAndComesBack) {
  EXPECT_EQ(CallHost([] { return 7; }), 7);
  EXPECT_THROW(CallHost([] { RaiseError(kErrBareNoMemory); }), VELKMemoryException);
  EXPECT_THROW(CallHost([] { RaiseError(kErrFileBusy); }), VELKStreamErrorException);

  // Each pair is the code raised and the code that comes back. Some merge on the way:
  // `kErrBareNoMemory` returns as `kErrNoMemory`, while 0x40030002 passes unchanged.
  const std::pair<ZSErrorCode, ZSErrorCode> cases[] = {
      {kErrBareNoMemory, kErrNoMemory}, {kErrNoMemory, kErrNoMemory},
      {0x40030002, 0x40030002},         {kErrBareGeneral, kErrBareGeneral},
      {0x000A0004, kErrFileNoPath},     {0x400A0017, kErrFileGeneral}};
  for (const auto& errors : cases) {
    try {
      CallHost([&] { RaiseError(errors.first); });
      ADD_FAILURE();
    } catch (const VELKExceptionBase& exception) {
      // No error frame of the host may be left behind once the exception is out of `CallHost`.
      EXPECT_EQ(host::FrameDepth(), 0U);
      EXPECT_EQ(NonDestructiveVELKExceptionToZolvError(exception, &allocator), errors.second);
    }
  }
}

TEST_F(ExceptionTest, FileErrorsKeepTheirKind) {
  // `numbers` are the file errors that arrive as `stream`, and `back` is the one it returns as: 5
  // and 17 both become 2000, which goes back as 17.
  const struct {
    int32_t stream;
    int32_t back;
    std::vector<int32_t> numbers;
  } kinds[] = {{0, 0, {0}},          {1, 1, {1, 2, 6, 9, 10, 12, 19, 20, 23, 0xFFFF}},
               {2, 21, {21}},        {2000, 17, {5, 17}},
               {2001, 16, {15, 16}}, {2003, 18, {18}},
               {2005, 13, {13}},     {2006, 14, {14}},
               {3000, 8, {8, 11}},   {3001, 3, {3, 4}},
               {4000, 7, {7, 22}}};
  for (const auto& kind : kinds) {
    const StreamErrorCode code{kind.stream};
    EXPECT_EQ(VELKStreamExceptionErrCodeToZSFileErrCode(code), kErrFileNone + kind.back);
    for (const int32_t number : kind.numbers) {
      EXPECT_EQ(ZSFileErrCodeToVELKStreamExceptionErrCode(kErrFileNone + number), code) << number;
    }
  }
}

TEST_F(ExceptionTest, ACloneThrowsItselfWithItsChain) {
  VELKExceptionBase* const clone = Chain().Clone(&allocator);
  EXPECT_EQ(allocator.LiveBlocks(), 3U);
  try {
    clone->ThrowMe();
    ADD_FAILURE();
  } catch (VELKZolvException& exception) {
    // The exception caught no longer lives in the allocator, which is left with its two causes.
    EXPECT_EQ(allocator.LiveBlocks(), 2U);
    EXPECT_EQ(exception.GetErrorCode(), kErrBadArgument);
    EXPECT_THROW(exception.GetChainedException()->TakeOverChainException()->ThrowMe(),
                 VELKInvalidURLException);
    EXPECT_EQ(VELKExceptionToZolvError(exception.TakeOverChainException()), kErrFileBusy);
  }
}

TEST_F(ExceptionTest, ACloneThatFailsLeavesNothingAndReadsAsLackOfMemory) {
  const VELKZolvException chain = Chain();
  std::vector<ZSErrorCode> errors;
  // Fails the first, second and third allocation in turn, one for each link, and then none, so
  // three lacks of memory come before the real code. The two live blocks are the causes that
  // `chain` itself holds.
  allocator.FailEachAllocation([&] {
    errors.push_back(NonDestructiveVELKExceptionToZolvError(chain, &allocator));
    EXPECT_EQ(allocator.LiveBlocks(), 2U);
  });
  EXPECT_EQ(errors,
            (std::vector<ZSErrorCode>{kErrNoMemory, kErrNoMemory, kErrNoMemory, kErrBadArgument}));
  EXPECT_THROW(chain.Clone(nullptr), VELKMemoryException);
}

TEST_F(ExceptionTest, ASingletonNeedsNoMemory) {
  // The clone is the shared instance, so no allocator is needed and `KillMe` must leave it usable.
  VELKExceptionBase* const clone = VELKReallyBadErrorException().Clone(nullptr);
  EXPECT_EQ(clone, &VELKReallyBadErrorException::ms_TheInstance);
  clone->KillMe();
  EXPECT_TRUE(!clone->GetChainedException() && !clone->TakeOverChainException());
  EXPECT_EQ(VELKExceptionToZolvError(clone), kErrGeneral);
}

}  // namespace
