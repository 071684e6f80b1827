/*
 * Checks that Guarded turns an error raised in its body into the returned code, also when guarded
 * bodies are nested, and that leaving a body early harms neither the owners declared outside it
 * nor the host's stack of error frames.
 */
#include "common/Guard.h"

#include <stdexcept>

#include "support/Faults.h"
#include "support/PluginTest.h"

namespace {

using GuardTest = PluginTest;

TEST_F(GuardTest, AnswersWhatItsOwnBodyRaised) {
  ZSErrorCode inner = kErrNone;
  const ZSErrorCode outer = Guarded([&] {
    inner = Guarded([] { RaiseError(kErrFileBusy); });
    RaiseIfError(kErrNone);
    const ZSErrorCode none = Guarded([] {});
    RaiseError(none == kErrNone ? kErrBadArgument : kErrGeneral);
  });
  EXPECT_EQ(inner, kErrFileBusy);
  EXPECT_EQ(outer, kErrBadArgument);
}

TEST_F(GuardTest, ARaisedZeroIsNoSuccess) {
  EXPECT_EQ(Guarded([] { RaiseError(kErrNone); }), kErrGeneral);
}

TEST_F(GuardTest, OwnersOutsideTheBodySurviveAnErrorOfTheHost) {
  HostText first;
  HostText second;
  // The second allocation fails, so `first` already owns its text when the body is left.
  host::FailAllocation(2);
  EXPECT_EQ(Guarded([&] {
              first.reset(ZSExtra_NewText());
              second.reset(ZSExtra_NewText());
            }),
            kErrNoMemory);
  EXPECT_TRUE(first && !second);

  const Raising fault(ZSExtra_NewText, kErrFileGeneral);
  EXPECT_EQ(Guarded(ZSExtra_NewText), kErrFileGeneral);
}

TEST_F(GuardTest, PopsItsFrameWhenAnExceptionPasses) {
  EXPECT_THROW(IgnoringErrors([] { throw std::runtime_error("through"); }), std::runtime_error);
  // A frame left behind would make the next error jump into a call that has already returned.
  EXPECT_EQ(host::FrameDepth(), 0U);
}

}  // namespace
