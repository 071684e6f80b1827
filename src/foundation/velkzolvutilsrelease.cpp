#include "foundation/velkzolvutilsrelease.h"

#include "common/Guard.h"

void VELKRelease_NoThrow_PDPage(PDPage page) noexcept {
  IgnoringErrors([&] { PDModel_ReleasePage(page); });
}

void VELKRelease_NoThrow_PDDoc(PDDoc document) noexcept {
  IgnoringErrors([&] { PDModel_ReleaseDoc(document); });
}

void VELKRelease_NoThrow_ZSCab(ZSCab cabinet) noexcept {
  IgnoringErrors([&] { ZSExtra_DestroyCabinet(cabinet); });
}

void VELKRelease_NoThrow_ZSText(ZSText text) noexcept {
  IgnoringErrors([&] { ZSExtra_DestroyText(text); });
}

void VELKRelease_NoThrow_ZSFile(ZSFile file) noexcept {
  IgnoringErrors([&] { ZolvSupport_CloseFile(file); });
}

void VELKRelease_NoThrow_ZSStm(ZSStm stream) noexcept {
  IgnoringErrors([&] { ZolvSupport_CloseStream(stream); });
}

void VELKRelease_NoThrow_ZSDate(ZSDate date) noexcept {
  IgnoringErrors([&] { ZSExtra_DestroyDate(date); });
}
