// Ways to give host objects back that ignore every host error, and so are safe in destructors.
#pragma once

#include "common/HostOwners.h"
#include "zolvane/pdmodel.h"

void VELKRelease_NoThrow_PDPage(PDPage page) noexcept;
void VELKRelease_NoThrow_PDDoc(PDDoc document) noexcept;
void VELKRelease_NoThrow_ZSCab(ZSCab cabinet) noexcept;
void VELKRelease_NoThrow_ZSText(ZSText text) noexcept;
void VELKRelease_NoThrow_ZSFile(ZSFile file) noexcept;
void VELKRelease_NoThrow_ZSStm(ZSStm stream) noexcept;
void VELKRelease_NoThrow_ZSDate(ZSDate date) noexcept;

using VELKOwnedText = std::unique_ptr<_t_ZSTextRec, ReleasedBy<VELKRelease_NoThrow_ZSText>>;
